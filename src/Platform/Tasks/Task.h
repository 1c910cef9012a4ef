#pragma once

#include <exception>
#include <utility>

#include "Platform/Tasks/Coroutine.h"
#include "Platform/Tasks/TaskState.h"

namespace Platform {

// A stepped task: a coroutine that runs across frames. It does nothing until it is started on a
// component (Component::StartCoroutine) or awaited by a running task, which then runs it to its
// end as one of its own steps:
//
//     Platform::Task Blink() { ... co_await Platform::WaitForSeconds{0.5f}; ... }
//     Platform::Task Show() { co_await Blink(); co_await Blink(); }
class Task {
  public:
    struct promise_type;
    using Handle = Coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        Coro::coroutine_handle<> await_suspend(Handle finished) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        TaskState* state = nullptr;
        Coro::coroutine_handle<> continuation;  // the task that awaits this one, if any
        std::exception_ptr exception;

        Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
        Coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        Coro::coroutine_handle<> await_suspend(Handle parent) const noexcept;
        void await_resume() const;
    };

    Task() = default;
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool IsValid() const { return static_cast<bool>(handle); }

    // Awaiting a task runs it inside the awaiting one; its exception passes on to the awaiter.
    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{handle}; }

  private:
    friend class TaskScheduler;
    explicit Task(Handle handle) : handle(handle) {}
    Handle Release() { return std::exchange(handle, {}); }

    Handle handle;
};

}  // namespace Platform
