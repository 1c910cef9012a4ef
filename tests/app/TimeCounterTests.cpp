#include <gtest/gtest.h>

#include "App/Components/TimeCounter.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Runtime/Time.h"
#include "Platform/UI/Text.h"

namespace {

using App::Components::TimeCounter;

class TimeCounterTest : public ::testing::Test {
  protected:
    Platform::HeadlessHost host;
    Platform::GameObject& object = host.Scene().CreateObject("Clock");
    TimeCounter& clock = object.AddComponent<TimeCounter>();
    Platform::UI::Text& text = host.Scene().CreateObject("Text").AddComponent<Platform::UI::Text>();
    int timeOuts = 0;
    int ticks = 0;

    void SetUp() override {
        clock.txtTime = text;
        clock.OnTimeOut.AddListener([this] { ++timeOuts; });
        clock.OnTimeTick.AddListener([this] { ++ticks; });
    }
};

TEST_F(TimeCounterTest, ChargesOneSecondPerStepOnlyWhileRunning) {
    clock.Init(600);
    clock.Reset();
    EXPECT_EQ(text.text(), "10:00");
    host.AdvanceSeconds(3.0, 0.1);
    EXPECT_EQ(clock.GetTimeText(), "10:00") << "Reset pauses";
    clock.Play();
    host.AdvanceSeconds(1.0, 0.1);
    EXPECT_EQ(text.text(), "09:59");
    host.AdvanceSeconds(2.0, 0.1);
    EXPECT_EQ(clock.GetTimeSeconds(), 597);
    EXPECT_EQ(ticks, 3);
    clock.Pause();
    host.AdvanceSeconds(5.0, 0.1);
    EXPECT_EQ(clock.GetTimeSeconds(), 597);
}

TEST_F(TimeCounterTest, StepsAreMeasuredFromTheResetNotFromPlay) {
    clock.Init(600);
    clock.Reset();
    host.AdvanceSeconds(0.7, 0.1);
    clock.Play();
    host.AdvanceSeconds(0.3, 0.1);  // the step at 1.0 s after the reset finds the clock running
    EXPECT_EQ(clock.GetTimeSeconds(), 599);
    clock.Pause();
    host.AdvanceSeconds(0.5, 0.1);
    clock.Play();
    host.AdvanceSeconds(0.4, 0.1);  // a turn of 0.4 s that holds no step costs nothing
    clock.Pause();
    EXPECT_EQ(clock.GetTimeSeconds(), 599);
}

TEST_F(TimeCounterTest, TimeOutComesOneStepAfterZeroEvenWhenPaused) {
    clock.Init(1);
    clock.Reset();
    clock.Play();
    host.AdvanceSeconds(1.0, 0.1);
    EXPECT_EQ(text.text(), "00:00");
    EXPECT_EQ(timeOuts, 0);
    clock.Pause();
    host.AdvanceSeconds(1.0, 0.1);
    EXPECT_EQ(timeOuts, 1);
    host.AdvanceSeconds(5.0, 0.1);
    EXPECT_EQ(timeOuts, 1) << "the task has ended";
    EXPECT_FALSE(clock.IsTicking());
}

TEST_F(TimeCounterTest, NoLimitIsHiddenShowsDashesAndNeverTimesOut) {
    clock.Init(-1);
    clock.Reset();
    clock.Play();
    host.AdvanceSeconds(5.0, 0.1);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(clock.GetTimeText(), "--:--");
    EXPECT_EQ(timeOuts, 0);
    clock.Init(600);
    EXPECT_TRUE(object.activeSelf());
}

TEST_F(TimeCounterTest, ResetPutsTheFullTimeBackAndTheOldTaskStopsCounting) {
    clock.Init(600);
    clock.Reset();
    clock.Play();
    host.AdvanceSeconds(1.5, 0.1);
    clock.Reset();
    EXPECT_EQ(clock.GetTimeSeconds(), 600);
    EXPECT_TRUE(clock.IsPaused());
    clock.Play();
    host.AdvanceSeconds(0.6, 0.1);
    EXPECT_EQ(clock.GetTimeSeconds(), 600) << "the old task's step at 2.0 s must not count";
    host.AdvanceSeconds(0.4, 0.1);
    EXPECT_EQ(clock.GetTimeSeconds(), 599);
}

TEST_F(TimeCounterTest, StandsStillAtTimeScaleZeroAndStopEndsIt) {
    clock.Init(600);
    clock.Reset();
    clock.Play();
    Platform::Time::SetTimeScale(0.0f);
    host.AdvanceSeconds(3.0, 0.1);
    EXPECT_EQ(clock.GetTimeSeconds(), 600);
    Platform::Time::SetTimeScale(1.0f);
    host.AdvanceSeconds(1.0, 0.1);
    EXPECT_EQ(clock.GetTimeSeconds(), 599);
    clock.Stop();
    clock.Play();
    host.AdvanceSeconds(3.0, 0.1);
    EXPECT_EQ(clock.GetTimeSeconds(), 599);
}

TEST_F(TimeCounterTest, MinutesRoundHalvesToTheEvenTenth) {
    const std::vector<std::pair<int, double>> table{{600, 10.0}, {63, 1.0}, {69, 1.2},
                                                    {81, 1.4},   {87, 1.4}, {93, 1.6}};
    for (const auto& [seconds, minutes] : table) {
        clock.SetTime(seconds);
        EXPECT_DOUBLE_EQ(clock.GetTimeMinutes(), minutes) << seconds;
    }
}

}  // namespace
