#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "OrvoFramework/Common/Components/EventTriggerBehavior.h"
#include "OrvoFramework/Common/Components/LongTapHandler.h"
#include "OrvoFramework/Common/Components/MultipleTapHandler.h"
#include "OrvoFramework/Common/Components/NumericKeyEventListener.h"
#include "OrvoFramework/Common/Components/SingleTapHandler.h"
#include "OrvoFramework/Common/Utils/TimeUtils.h"
#include "Platform/Input/Input.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Runtime/Time.h"
#include "UiScene.h"

using namespace OrvoFramework;
using FrameworkTest::UiScene;
using Platform::LogLevel;

namespace {

template <class Handler>
Handler& AddTarget(UiScene& ui) {
    return ui.Node("Target", ui.CanvasObject(), {}, {300, 300}).gameObject().AddComponent<Handler>();
}

}  // namespace

TEST(SingleTapHandler, RaisesAndLogsOnEachClick) {
    UiScene ui;
    auto& tap = AddTarget<SingleTapHandler>(ui);
    int taps = 0;
    tap.OnTapTriggered.AddListener([&] { ++taps; });
    Platform::LogCapture log;
    ui.Tap(UiScene::Centre);
    ui.Tap(UiScene::Centre);
    ui.Tap(UiScene::Centre + Platform::Vector2{400, 0});  // beside it
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SingleTapHandler: OnTapTriggered."));
}

TEST(MultipleTapHandler, FiresAfterTheThirdQuickTapAndRestartsAfterALongGap) {
    struct Case {
        const char* what;
        std::vector<double> gaps;  // seconds between consecutive taps
        int fired;
    };
    const Case cases[] = {
        {"three taps 1.0 s apart", {1.0, 1.0}, 1},
        {"1.6 s before the third", {1.0, 1.6}, 0},
        {"long gap, then three quick taps", {1.0, 1.6, 0.5, 0.5}, 1},
        {"six quick taps", {0.2, 0.2, 0.2, 0.2, 0.2}, 2},
    };
    for (const Case& c : cases) {
        UiScene ui;
        auto& handler = AddTarget<MultipleTapHandler>(ui);
        int fired = 0;
        handler.OnTapTriggered.AddListener([&] { ++fired; });
        ui.Tap(UiScene::Centre);
        for (double gap : c.gaps) {
            ui.host.AdvanceSeconds(gap - 2.0 / 60.0);  // a tap itself takes two frames
            ui.Tap(UiScene::Centre);
        }
        ui.host.Step();
        EXPECT_EQ(fired, c.fired) << c.what;
    }
}

TEST(MultipleTapHandler, LogsItsCountAndTheReset) {
    UiScene ui;
    AddTarget<MultipleTapHandler>(ui);
    Platform::LogCapture log;
    ui.Tap(UiScene::Centre);
    ui.Tap(UiScene::Centre);
    ui.host.AdvanceSeconds(2.0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "MultipleTapHandler: tapCount 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "MultipleTapHandler: tapCount 2"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "MultipleTapHandler: tapCount 0"));
}

TEST(LongTapHandler, FiresOnceWhileHeldLongEnoughAndNotForAShortPress) {
    struct Case {
        double held;
        int fired;
    };
    for (const Case& c : {Case{1.9, 0}, Case{2.05, 1}, Case{5.0, 1}}) {
        UiScene ui;
        auto& handler = AddTarget<LongTapHandler>(ui);
        int fired = 0;
        bool downWhenFired = false;
        handler.OnTapTriggered.AddListener([&] {
            ++fired;
            downWhenFired = Platform::Input::PointerHeld();
        });
        ui.host.PressPointer(UiScene::Centre);
        ui.host.AdvanceSeconds(c.held);
        ui.host.ReleasePointer(UiScene::Centre);
        ui.host.AdvanceSeconds(3.0);
        EXPECT_EQ(fired, c.fired) << "held " << c.held;
        if (c.fired > 0) {
            EXPECT_TRUE(downWhenFired) << "held " << c.held;
        }
    }
}

TEST(NumericKeyEventListener, RaisesOneEventPerKeyThatWentDown) {
    Platform::HeadlessHost host;
    auto& keys = host.Scene().CreateObject("Keys").AddComponent<NumericKeyEventListener>();
    std::vector<std::string> raised;
    keys.OnNum1.AddListener([&] { raised.push_back("1"); });
    keys.OnNum9.AddListener([&] { raised.push_back("9"); });
    keys.OnNum0.AddListener([&] { raised.push_back("0"); });
    keys.OnMinus.AddListener([&] { raised.push_back("-"); });
    keys.OnEqual.AddListener([&] { raised.push_back("="); });
    host.PressKey(Platform::KeyCode::Equals);
    host.PressKey(Platform::KeyCode::Alpha0);
    host.PressKey(Platform::KeyCode::Alpha1);
    host.Step();
    EXPECT_EQ(raised, (std::vector<std::string>{"1", "0", "="}));
    host.Step();  // no key went down in this frame
    host.PressKey(Platform::KeyCode::Minus);
    host.PressKey(Platform::KeyCode::Alpha9);
    host.Step();
    EXPECT_EQ(raised, (std::vector<std::string>{"1", "0", "=", "9", "-"}));
}

TEST(EventTriggerBehavior, ADelayedEventCountsRealTimeEvenWhenTheGameIsFrozen) {
    Platform::HeadlessHost host;
    auto& trigger = host.Scene().CreateObject("Trigger").AddComponent<EventTriggerBehavior>();
    int raised = 0;
    trigger.TargetEvent.AddListener([&] { ++raised; });
    trigger.InvokeEvent();
    EXPECT_EQ(raised, 1);  // no delay: at once

    trigger.delay = 1.0f;
    TimeUtils::FreezeTime();
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    trigger.InvokeEvent();
    host.AdvanceSeconds(0.9);
    EXPECT_EQ(raised, 1);
    host.AdvanceSeconds(0.15);
    EXPECT_EQ(raised, 2);
    TimeUtils::UnfreezeTime();
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
}
