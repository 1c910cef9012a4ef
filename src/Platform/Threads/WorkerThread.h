#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace Platform {

// A function run on a new thread. The owner can ask whether it is still running; the thread is
// always joined (by Join, by the next Start, or when the worker is destroyed), never detached.
// An exception that escapes the function ends only that thread; it is logged and reported as a
// caught exception (GuardedCall), which the crash reporter turns into a non-fatal report.
class WorkerThread {
  public:
    WorkerThread() = default;
    explicit WorkerThread(std::function<void()> work) { Start(std::move(work)); }
    ~WorkerThread() { Join(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Joins a previous thread first, so one worker runs one thread at a time.
    void Start(std::function<void()> work);
    bool IsAlive() const { return alive->load(std::memory_order_acquire); }
    void Join();
    // Joins the thread if it ends within `limit`. Otherwise it is given up: detached, it runs on
    // alone until its function returns or the process ends, so whatever it uses must be shared with
    // it rather than owned by its starter. False when it was given up. For a quit that a thread
    // stuck in a system call (a disk that does not answer) must not hold up.
    bool JoinFor(std::chrono::milliseconds limit);

    // Run on every worker thread started afterwards: `started` before its function, `ending` after
    // it (the crash reporter gives each worker a signal stack of its own this way, so that a stack
    // overflow there is reported too). Either may be empty.
    struct Hooks {
        std::function<void()> started;
        std::function<void()> ending;
    };
    static void SetHooks(Hooks hooks);

  private:
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace Platform
