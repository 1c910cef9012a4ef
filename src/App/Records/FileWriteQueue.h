#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/Threads/WorkerThread.h"

namespace App::Records {

// Writes files on a thread of its own, so that the frame loop never waits for a disk. Each job names
// what it writes (its key, the file's path): a job still waiting for its turn is replaced by a newer
// one with the same key, so the newest state wins and a slow disk never queues stale copies; jobs run
// in the order their keys were first posted. Flush waits until everything posted so far is written;
// destroying the queue does the same, so a quit waits for the last write. The app has one: the kept
// game and the saved records go through it, so a pause of the app or a read that flushes it waits
// for both.
class FileWriteQueue {
  public:
    FileWriteQueue();
    ~FileWriteQueue();
    FileWriteQueue(const FileWriteQueue&) = delete;
    FileWriteQueue& operator=(const FileWriteQueue&) = delete;

    void Post(const std::string& key, std::function<void()> job);
    void Flush();
    // Whether a job of `key` waits or is being written: its file is not (yet) what was asked.
    bool IsPending(const std::string& key) const;

  private:
    struct Job {
        std::string key;
        std::function<void()> write;
    };

    void Run();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    // The key of the job being written, while one is.
    std::optional<std::string> writing;
    bool stopping = false;
    Platform::WorkerThread writer;  // last: it starts once everything above exists
};

}  // namespace App::Records
