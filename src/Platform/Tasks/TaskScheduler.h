#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskHandle.h"

namespace Platform {

class Component;
class FrameClock;

// Runs the started tasks: a task runs its first step at once when started, then one step each
// time its wait ends, checked once per frame in the order the tasks were started.
class TaskScheduler {
  public:
    explicit TaskScheduler(const FrameClock& clock);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    TaskHandle Start(Task task, Component* owner);
    void Stop(TaskState& state);
    void StopAll();

    // The frame's pass: resumes every task whose wait has ended.
    void ResumeReady();

    size_t RunningCount() const;
    // The real time (in clock ticks) at which the earliest waiting task may resume: the clock's
    // current time when one waits for frames or for a condition (those are checked every frame),
    // NoWakeUp when none waits or every wait is on game time frozen at time scale 0.
    static constexpr int64_t NoWakeUp = INT64_MAX;
    int64_t NextWakeUpRealTicks() const;
    const FrameClock& Clock() const { return clock; }

  private:
    void Resume(TaskState& state);
    void AfterStep(TaskState& state);
    void DestroyFrames(TaskState& state);
    void Prune();

    const FrameClock& clock;
    std::vector<std::shared_ptr<TaskState>> tasks;
};

}  // namespace Platform
