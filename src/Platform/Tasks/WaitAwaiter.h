#pragma once

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/WaitCondition.h"

namespace Platform {

// The awaiter behind every wait object: on suspension it asks `makeCondition` (given the clock)
// what the task waits for and hands that to the task's scheduler.
template <class MakeCondition>
struct WaitAwaiter {
    MakeCondition makeCondition;
    bool ready = false;

    bool await_ready() const noexcept { return ready; }
    void await_suspend(Task::Handle waiting) {
        TaskState& state = *waiting.promise().state;
        state.Suspend(waiting, makeCondition(state.Clock()));
    }
    void await_resume() const noexcept {}
};

template <class MakeCondition>
WaitAwaiter<MakeCondition> MakeWaitAwaiter(MakeCondition make, bool ready = false) {
    return WaitAwaiter<MakeCondition>{std::move(make), ready};
}

}  // namespace Platform
