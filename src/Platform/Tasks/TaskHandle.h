#pragma once

#include <memory>

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskState.h"

namespace Platform {

// A weak reference to a started task: asks whether it still runs, stops it, or is awaited by
// another task until it ends. It never keeps the task alive.
class TaskHandle {
  public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskState> state) : state(std::move(state)) {}

    bool IsRunning() const {
        auto locked = state.lock();
        return locked && locked->IsAlive();
    }
    explicit operator bool() const { return IsRunning(); }
    void Stop() const;

    struct Awaiter {
        std::weak_ptr<TaskState> awaited;
        bool await_ready() const;
        void await_suspend(Task::Handle waiting) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state}; }

    friend bool operator==(const TaskHandle& a, const TaskHandle& b) {
        return !a.state.owner_before(b.state) && !b.state.owner_before(a.state);
    }

  private:
    std::weak_ptr<TaskState> state;
};

}  // namespace Platform
