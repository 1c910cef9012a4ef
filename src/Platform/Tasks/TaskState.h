#pragma once

#include <cstdint>
#include <exception>

#include "Platform/Tasks/Coroutine.h"
#include "Platform/Tasks/WaitCondition.h"

namespace Platform {

class TaskScheduler;

// The bookkeeping of one started task: its outermost coroutine, the innermost coroutine that is
// suspended (a task may be inside nested tasks), and what that coroutine waits for.
struct TaskState {
    TaskScheduler* scheduler = nullptr;
    // Who started it, for the log line of an exception; the task never outlives it.
    const class Component* owner = nullptr;
    Coro::coroutine_handle<> root;
    Coro::coroutine_handle<> leaf;
    WaitCondition wait;
    int64_t suspendFrame = 0;
    std::exception_ptr exception;
    bool running = false;  // its code is on the stack right now
    bool finished = false;
    bool stopped = false;

    bool IsAlive() const { return !finished && !stopped; }
    void Suspend(Coro::coroutine_handle<> at, WaitCondition condition);
    const class FrameClock& Clock() const;
};

}  // namespace Platform
