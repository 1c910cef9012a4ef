#include "Platform/Threads/MainThreadQueue.h"

#include <exception>
#include <string>

#include "Platform/Log/Log.h"

namespace Platform {

bool MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return false;
    std::lock_guard lock(mutex);
    if (closed) return false;
    pending.push_back(std::move(work));
    if (wakeUp) wakeUp();
    return true;
}

void MainThreadQueue::SetWakeUp(std::function<void()> hook) {
    std::lock_guard lock(mutex);
    wakeUp = std::move(hook);
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(pending);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& error) {
            Log::Error(std::string("Exception in work posted to the main thread: ") + error.what());
        } catch (...) {
            Log::Error("Exception in work posted to the main thread: unknown exception");
        }
    }
}

void MainThreadQueue::Close() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex);
        closed = true;
        dropped.swap(pending);
    }
    // The dropped callables (and what they captured) are destroyed outside the lock, in case one of
    // them posts again from a destructor.
}

bool MainThreadQueue::IsClosed() const {
    std::lock_guard lock(mutex);
    return closed;
}

size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex);
    return pending.size();
}

}  // namespace Platform
