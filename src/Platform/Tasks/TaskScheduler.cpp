#include "Platform/Tasks/TaskScheduler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/FrameClock.h"
#include "Platform/Core/GuardedCall.h"

namespace Platform {

void TaskState::Suspend(Coro::coroutine_handle<> at, WaitCondition condition) {
    leaf = at;
    wait = std::move(condition);
    suspendFrame = scheduler->Clock().FrameCount();
}

const FrameClock& TaskState::Clock() const {
    return scheduler->Clock();
}

void TaskHandle::Stop() const {
    auto locked = state.lock();
    if (locked && locked->IsAlive()) locked->scheduler->Stop(*locked);
}

bool TaskHandle::Awaiter::await_ready() const {
    auto locked = awaited.lock();
    return !locked || !locked->IsAlive();
}

void TaskHandle::Awaiter::await_suspend(Task::Handle waiting) const {
    TaskState& state = *waiting.promise().state;
    state.Suspend(waiting, WaitCondition::Until([awaited = awaited] {
                      auto locked = awaited.lock();
                      return !locked || !locked->IsAlive();
                  }));
}

TaskScheduler::TaskScheduler(const FrameClock& clock) : clock(clock) {}

TaskScheduler::~TaskScheduler() {
    StopAll();
}

TaskHandle TaskScheduler::Start(Task task, Component* owner) {
    if (!task.IsValid()) return {};
    auto state = std::make_shared<TaskState>();
    Task::Handle root = task.Release();
    root.promise().state = state.get();
    state->scheduler = this;
    state->owner = owner;
    state->root = root;
    state->leaf = root;
    tasks.push_back(state);
    if (owner != nullptr) owner->AdoptTask(state);
    Resume(*state);
    return TaskHandle(state);
}

void TaskScheduler::Stop(TaskState& state) {
    if (!state.IsAlive()) return;
    state.stopped = true;
    // A task that stops itself (or is stopped by code it called) still has its frame on the
    // stack; the frame goes when control comes back to the scheduler.
    if (!state.running) DestroyFrames(state);
}

void TaskScheduler::StopAll() {
    for (size_t i = 0; i < tasks.size(); ++i) {
        auto state = tasks[i];
        Stop(*state);
    }
    Prune();
}

void TaskScheduler::ResumeReady() {
    const size_t count = tasks.size();
    for (size_t i = 0; i < count; ++i) {
        auto state = tasks[i];
        if (!state->IsAlive() || state->running) continue;
        if (clock.FrameCount() <= state->suspendFrame) continue;
        bool ready = false;
        try {
            ready = state->wait.IsMet(clock);
        } catch (...) {
            GuardedCall::Report("a task's wait condition", std::current_exception());
            Stop(*state);
            continue;
        }
        if (ready) Resume(*state);
    }
    Prune();
}

size_t TaskScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(tasks.begin(), tasks.end(), [](const auto& state) { return state->IsAlive(); }));
}

int64_t TaskScheduler::NextWakeUpRealTicks() const {
    const int64_t now = clock.RealTicks();
    int64_t earliest = NoWakeUp;
    for (const auto& state : tasks) {
        if (!state->IsAlive() || !state->leaf) continue;
        const WaitCondition& wait = state->wait;
        int64_t due = now;
        if (wait.kind == WaitCondition::Kind::RealTime) {
            due = std::max(now, wait.target);
        } else if (wait.kind == WaitCondition::Kind::GameTime) {
            if (clock.TimeScale() <= 0.0f) continue;
            const double gameTicksLeft = static_cast<double>(std::max<int64_t>(0, wait.target - clock.GameTicks()));
            due = now + static_cast<int64_t>(std::ceil(gameTicksLeft / clock.TimeScale()));
        }
        earliest = std::min(earliest, due);
        if (earliest == now) break;
    }
    return earliest;
}

void TaskScheduler::Resume(TaskState& state) {
    state.running = true;
    state.wait = {};
    state.leaf.resume();
    state.running = false;
    AfterStep(state);
}

void TaskScheduler::AfterStep(TaskState& state) {
    if (state.stopped) {
        DestroyFrames(state);
        return;
    }
    if (!state.root.done()) return;
    state.finished = true;
    if (state.exception) {
        GuardedCall::Report(state.owner ? "a task of " + GuardedCall::Describe(*state.owner, "StartCoroutine")
                                        : std::string("a task"),
                            state.exception, state.owner);
    }
    DestroyFrames(state);
}

void TaskScheduler::DestroyFrames(TaskState& state) {
    if (!state.root) return;
    // Destroying the outermost frame destroys the nested tasks it holds.
    Coro::coroutine_handle<> root = std::exchange(state.root, {});
    state.leaf = {};
    state.wait = {};
    root.destroy();
}

void TaskScheduler::Prune() {
    std::erase_if(tasks, [](const auto& state) { return !state->IsAlive() && !state->running; });
}

}  // namespace Platform
