#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Tasks/WaitForNextFrame.h"
#include "Platform/Tweens/Tweens.h"

namespace {

using Platform::LogLevel;

// Throws from the one lifecycle call it is told to, every time that call comes.
class Faulty : public Platform::Component {
  public:
    explicit Faulty(std::string failingCall) : failingCall(std::move(failingCall)) {}

  protected:
    void Awake() override { Fail("Awake"); }
    void OnEnable() override { Fail("OnEnable"); }
    void Start() override { Fail("Start"); }
    void Update() override { Fail("Update"); }
    void OnDisable() override { Fail("OnDisable"); }
    void OnDestroy() override { Fail("OnDestroy"); }
    void OnApplicationPause(bool) override { Fail("OnApplicationPause"); }

  private:
    void Fail(const char* call) {
        if (failingCall == call) throw std::runtime_error(std::string("broken ") + call);
    }
    std::string failingCall;
};

class Counter : public Platform::Component {
  public:
    int updates = 0;
    bool destroyed = false;

  protected:
    void Update() override { ++updates; }
    void OnDestroy() override { destroyed = true; }
};

TEST(FailingComponent, AThrowingLifecycleCallIsLoggedAndTheFrameGoesOn) {
    for (const std::string call :
         {"Awake", "OnEnable", "Start", "Update", "OnApplicationPause", "OnDisable", "OnDestroy"}) {
        Platform::LogCapture log;
        Platform::HeadlessHost host;
        auto& before = host.Scene().CreateObject("Before").AddComponent<Counter>();
        auto& faultyObject = host.Scene().CreateObject("Broken");
        faultyObject.AddComponent<Faulty>(call);
        auto& after = host.Scene().CreateObject("After").AddComponent<Counter>();
        host.StepFrames(3);
        host.Runtime().SetApplicationPaused(true);
        host.Runtime().SetApplicationPaused(false);
        host.Scene().Destroy(faultyObject);
        host.StepFrames(2);

        EXPECT_EQ(before.updates, 5) << call;
        EXPECT_EQ(after.updates, 5) << call << ": the neighbour after it updates in every frame";
        EXPECT_TRUE(log.ContainsPart(LogLevel::Error, "Exception in Faulty." + call +
                                                          " on 'Broken': "
                                                          "std::runtime_error: broken " +
                                                          call))
            << call;
    }
}

Platform::Task FailingTask(int& steps) {
    ++steps;
    co_await Platform::WaitForNextFrame{};
    ++steps;
    throw std::logic_error("task gave up");
}

TEST(FailingComponent, ATaskThatThrowsEndsAloneAndNamesItsStarter) {
    Platform::LogCapture log;
    Platform::HeadlessHost host;
    auto& owner = host.Scene().CreateObject("Clock").AddComponent<Counter>();
    int steps = 0;
    Platform::TaskHandle task = owner.StartCoroutine(FailingTask(steps));
    host.StepFrames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(task.IsRunning());
    EXPECT_EQ(owner.updates, 3);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error,
                                 "Exception in a task of Counter.StartCoroutine on 'Clock': "
                                 "std::logic_error: task gave up"));
}

TEST(FailingComponent, AThrowingHandlerOrCallbackDoesNotSilenceTheOthers) {
    Platform::LogCapture log;
    Platform::HeadlessHost host;
    Platform::Event<int> scored;
    std::vector<int> heard;
    scored.AddListener([](int) { throw std::runtime_error("first handler"); });
    scored.AddListener([&](int points) { heard.push_back(points); });
    scored.Invoke(3);
    EXPECT_EQ(heard, std::vector<int>{3});
    EXPECT_TRUE(log.ContainsPart(LogLevel::Error,
                                 "Exception in an event handler: std::runtime_error: first handler"));

    auto& mover = host.Scene().CreateObject("Mover");
    bool otherCompleted = false;
    Platform::Tweens::Move(mover.transform(), {1, 0, 0}, 0.1f).OnComplete([] {
        throw std::runtime_error("tween");
    });
    Platform::Tweens::DelayedCall(0.1f, [&] { otherCompleted = true; });
    host.AdvanceSeconds(0.5);
    EXPECT_TRUE(otherCompleted);
    EXPECT_TRUE(
        log.ContainsPart(LogLevel::Error, "Exception in a tween's callback: std::runtime_error: tween"));
}

}  // namespace
