/*
 * One mutex guards the waiting jobs, the key being written and the stop flag, shared by the
 * callers and the writer's thread. Post wakes that thread through one condition, and the thread
 * reports an empty queue to Flush through the other.
 */
#include "App/Records/FileWriteQueue.h"

#include <algorithm>
#include <utility>

namespace App::Records {

FileWriteQueue::FileWriteQueue() : writer([this] { Run(); }) {}

FileWriteQueue::~FileWriteQueue() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    writer.Join();
}

void FileWriteQueue::Post(const std::string& key, std::function<void()> job) {
    {
        const std::lock_guard lock(mutex);
        const auto waiting =
            std::find_if(jobs.begin(), jobs.end(), [&](const Job& queued) { return queued.key == key; });
        if (waiting != jobs.end()) {
            // Only the work is swapped, so the key keeps its turn. A job already being written has
            // left the queue, and a newer one for its key is added behind.
            waiting->write = std::move(job);
        } else {
            jobs.push_back({key, std::move(job)});
        }
    }
    wake.notify_one();
}

void FileWriteQueue::Flush() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return jobs.empty() && !writing; });
}

bool FileWriteQueue::IsPending(const std::string& key) const {
    const std::lock_guard lock(mutex);
    return writing == key ||
           std::any_of(jobs.begin(), jobs.end(), [&](const Job& queued) { return queued.key == key; });
}

// Drains the queue before it ends, so that nothing posted is lost on a quit.
void FileWriteQueue::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        // Reached with no jobs only when stopping, after the last one is written.
        if (jobs.empty()) {
            return;
        }
        Job job = std::move(jobs.front());
        jobs.pop_front();
        // Set under the same lock as the removal, so IsPending sees no gap between waiting and
        // writing.
        writing = std::move(job.key);
        // Released during the write, so that Post and IsPending need not wait for the disk.
        lock.unlock();
        job.write();
        lock.lock();
        writing.reset();
        if (jobs.empty()) {
            idle.notify_all();
        }
    }
}

}  // namespace App::Records
