#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace Platform {

// Work handed to the frame loop from any thread: Post queues a callable, and the runtime that owns
// the queue runs everything posted before its frame begins, once, in posting order, on the frame
// loop's thread. SDK layers whose own threads report results (an ad loaded, consent answered)
// raise their events through it, so game code only ever sees them on the frame loop.
//
// A thread that may outlive the runtime keeps the queue by shared_ptr (Runtime::MainThread()); once
// the runtime has ended the queue is closed and Post drops the work and answers false.
class MainThreadQueue {
  public:
    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Safe from any thread. False (and the work is dropped) once the queue is closed.
    bool Post(std::function<void()> work);

    // Runs what was posted before this call; work posted while it runs waits for the next call.
    // An exception from one callable is logged and the rest still run. Frame loop thread only.
    void RunPending();

    // Called (on the posting thread, under the queue's lock) after each Post, so that a frame loop
    // sleeping until its next event wakes for the work; it must be quick and must not post. Empty:
    // nothing is told.
    void SetWakeUp(std::function<void()> wakeUp);

    // Drops what is queued and refuses further work (the owning runtime is ending).
    void Close();
    bool IsClosed() const;
    size_t PendingCount() const;

  private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::function<void()> wakeUp;
    bool closed = false;
};

}  // namespace Platform
