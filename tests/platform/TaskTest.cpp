#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/Component.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Runtime/Time.h"
#include "Platform/Tasks/WaitForFrames.h"
#include "Platform/Tasks/WaitForNextFrame.h"
#include "Platform/Tasks/WaitForSeconds.h"
#include "Platform/Tasks/WaitForSecondsRealtime.h"
#include "Platform/Tasks/WaitUntil.h"

namespace {

using Platform::HeadlessHost;
using Platform::Task;
using Platform::TaskHandle;

struct Owner : Platform::Component {};

class TaskTest : public ::testing::Test {
  protected:
    std::vector<std::string> trace;  // declared before the host: tasks may write into it at teardown
    HeadlessHost host;
    Owner& owner = host.Scene().CreateObject("Owner").AddComponent<Owner>();

    void Mark(const std::string& what) {
        trace.push_back(what + "@" + std::to_string(Platform::Time::FrameCount()));
    }
};

// A clock's tick: one reusable wait object of one second of game time.
Task Ticker(int& ticks) {
    const Platform::WaitForSeconds oneSecond{1.0f};
    while (true) {
        ++ticks;
        co_await oneSecond;
    }
}

TEST_F(TaskTest, FirstStepRunsAtOnceAndGameTimeWaitsFollowTheTimeScale) {
    int ticks = 0;
    owner.StartCoroutine(Ticker(ticks));
    EXPECT_EQ(ticks, 1);
    host.AdvanceSeconds(2.5, 0.1);
    EXPECT_EQ(ticks, 3);

    Platform::Time::SetTimeScale(0.0f);
    host.AdvanceSeconds(10.0, 0.1);
    EXPECT_EQ(ticks, 3) << "time scale 0 freezes every wait on game time";

    Platform::Time::SetTimeScale(1.0f);
    host.AdvanceSeconds(0.5, 0.1);
    EXPECT_EQ(ticks, 4);
}

TEST_F(TaskTest, RealTimeWaitsIgnoreTheTimeScale) {
    auto body = [this]() -> Task {
        co_await Platform::WaitForSecondsRealtime{1.0f};
        Mark("real");
    };
    Platform::Time::SetTimeScale(0.0f);
    owner.StartCoroutine(body());
    host.StepFrames(9, 0.1);
    EXPECT_TRUE(trace.empty());
    host.Step(0.1);
    EXPECT_EQ(trace, (std::vector<std::string>{"real@10"}));
}

TEST_F(TaskTest, FrameWaits) {
    auto body = [this]() -> Task {
        co_await Platform::WaitForFrames(0);
        Mark("zero");
        co_await Platform::WaitForNextFrame{};
        Mark("next");
        co_await Platform::WaitForFrames(3);
        Mark("three");
        co_await Platform::WaitForSeconds{0.0f};
        Mark("noSeconds");
    };
    owner.StartCoroutine(body());
    host.StepFrames(6);
    EXPECT_EQ(trace, (std::vector<std::string>{"zero@0", "next@1", "three@4", "noSeconds@5"}))
        << "a wait of zero seconds still yields one frame";
}

TEST_F(TaskTest, WaitUntilChecksAtOnceThenEveryFrame) {
    bool open = true;
    auto body = [&]() -> Task {
        Platform::WaitUntil untilOpen([&] { return open; });
        co_await untilOpen;
        Mark("first");
        open = false;
        co_await untilOpen;
        Mark("second");
    };
    owner.StartCoroutine(body());
    host.StepFrames(3);
    open = true;
    host.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"first@0", "second@4"}));
}

Task Inner(std::vector<std::string>& trace, float seconds) {
    trace.push_back("inner start");
    co_await Platform::WaitForSeconds{seconds};
    trace.push_back("inner end");
}

TEST_F(TaskTest, NestedTasksRunToTheirEndInsideTheAwaitingTask) {
    auto outer = [this]() -> Task {
        co_await Inner(trace, 0.5f);
        co_await Inner(trace, 0.5f);
        Mark("outer end");
    };
    TaskHandle handle = owner.StartCoroutine(outer());
    host.AdvanceSeconds(0.9, 0.1);
    EXPECT_TRUE(handle.IsRunning());
    host.AdvanceSeconds(0.2, 0.1);
    EXPECT_EQ(trace, (std::vector<std::string>{"inner start", "inner end", "inner start", "inner end",
                                               "outer end@10"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TaskTest, AwaitingAStartedTaskWaitsForItsEnd) {
    TaskHandle slow = owner.StartCoroutine(Inner(trace, 1.0f));
    auto waiter = [this, slow]() -> Task {
        co_await slow;
        Mark("after slow");
    };
    owner.StartCoroutine(waiter());
    host.AdvanceSeconds(1.0, 0.25);
    EXPECT_EQ(trace, (std::vector<std::string>{"inner start", "inner end", "after slow@4"}));
}

TEST_F(TaskTest, StoppingOneTaskLeavesTheOthers) {
    int kept = 0;
    int stopped = 0;
    owner.StartCoroutine(Ticker(kept));
    TaskHandle handle = owner.StartCoroutine(Ticker(stopped));
    owner.StopCoroutine(handle);
    host.AdvanceSeconds(3.0, 0.25);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(kept, 4);
    owner.StopAllCoroutines();
    host.AdvanceSeconds(3.0, 0.25);
    EXPECT_EQ(kept, 4);
    EXPECT_EQ(host.Runtime().Tasks().RunningCount(), 0u);
}

TEST_F(TaskTest, ATaskMayStopItselfAndEndsAtItsNextWait) {
    TaskHandle self;
    auto body = [&]() -> Task {
        co_await Platform::WaitForNextFrame{};
        self.Stop();
        Mark("after stop");
        co_await Platform::WaitForNextFrame{};
        Mark("never");
    };
    self = owner.StartCoroutine(body());
    host.StepFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"after stop@1"}));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(TaskTest, TasksEndWithTheirComponentOrWhenTheObjectIsDeactivated) {
    int destroyedTicks = 0;
    int hiddenTicks = 0;
    Owner& doomed = host.Scene().CreateObject("Doomed").AddComponent<Owner>();
    doomed.StartCoroutine(Ticker(destroyedTicks));
    Platform::GameObject& hidden = host.Scene().CreateObject("Hidden");
    hidden.AddComponent<Owner>().StartCoroutine(Ticker(hiddenTicks));
    host.Scene().Destroy(doomed.gameObject());
    hidden.SetActive(false);
    host.AdvanceSeconds(3.0);
    EXPECT_EQ(destroyedTicks, 1);
    EXPECT_EQ(hiddenTicks, 1);

    Platform::LogCapture log;
    TaskHandle refused = hidden.GetComponent<Owner>()->StartCoroutine(Ticker(hiddenTicks));
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_EQ(hiddenTicks, 1);
    EXPECT_TRUE(log.ContainsPart(Platform::LogLevel::Warning, "inactive"));
}

TEST_F(TaskTest, AnExceptionEndsTheTaskAndIsLogged) {
    auto failing = []() -> Task {
        co_await Platform::WaitForNextFrame{};
        throw std::runtime_error("boom");
    };
    auto outer = [&]() -> Task {
        try {
            co_await failing();
        } catch (const std::runtime_error&) {
            Mark("caught");
        }
        co_await failing();
        Mark("never");
    };
    Platform::LogCapture log;
    TaskHandle handle = owner.StartCoroutine(outer());
    host.StepFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"caught@1"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.ContainsPart(Platform::LogLevel::Error, "boom"));
}

TEST_F(TaskTest, ATaskStartedByAnotherMayStopItsStarter) {
    TaskHandle first;
    auto second = [&]() -> Task {
        first.Stop();
        Mark("second");
        co_return;
    };
    auto firstBody = [&]() -> Task {
        co_await Platform::WaitForNextFrame{};
        owner.StartCoroutine(second());
        Mark("first continues to its wait");
        co_await Platform::WaitForNextFrame{};
        Mark("never");
    };
    first = owner.StartCoroutine(firstBody());
    host.StepFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"second@1", "first continues to its wait@1"}));
}

}  // namespace
