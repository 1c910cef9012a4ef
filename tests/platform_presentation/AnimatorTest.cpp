#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Animation/Animator.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Runtime/Time.h"
#include "Platform/UI/CanvasGroup.h"

using namespace Platform;

namespace {

// The popup animations a template would author: show scales up and fades in over 0.25 s, hide
// fades out over 0.1 s; press shrinks a button and the "ToNormal" trigger brings it back.
std::shared_ptr<AnimatorController> PopupController() {
    auto controller = std::make_shared<AnimatorController>();
    AnimationState idle{"Idle", {}, "", false};
    AnimationState show{"PopupShow", {}, "", false};
    show.Add({AnimatedProperty::LocalScale, 0, 0.25f, {1, 1, 1}, {0.5f, 0.5f, 1}, true, {}});
    show.Add({AnimatedProperty::GroupAlpha, 0, 0.25f, {1, 0, 0}, {0, 0, 0}, true, {}});
    AnimationState hide{"PopupHide", {}, "", false};
    hide.Add({AnimatedProperty::GroupAlpha, 0, 0.1f, {0, 0, 0}, {}, false, {}});
    AnimationState press{"Press", {}, "", false};
    press.Add({AnimatedProperty::LocalScale, 0, 0.1f, {0.9f, 0.9f, 1}, {}, false, {}});
    AnimationState normal{"Normal", {}, "", false};
    normal.Add({AnimatedProperty::LocalScale, 0, 0.1f, {1, 1, 1}, {}, false, {}});
    controller->AddState(idle).AddState(show).AddState(hide).AddState(press).AddState(normal);
    controller->AddTransition("Press", "ToNormal", "Normal");
    return controller;
}

struct AnimatedPopup {
    HeadlessHost host;
    GameObject& object = host.Scene().CreateObject("Popup");
    UI::CanvasGroup& group = object.AddComponent<UI::CanvasGroup>();
    Animator& animator = object.AddComponent<Animator>();
    std::vector<std::string> ended;

    AnimatedPopup() {
        animator.controller = PopupController();
        animator.OnStateEnded.AddListener([this](const std::string& s) { ended.push_back(s); });
        host.Step();
    }
};

}  // namespace

TEST(Animator, StatePlaysItsTimelineAndRaisesItsEndOnce) {
    AnimatedPopup p;
    int shown = 0;
    p.animator.AddStateEndListener("PopupShow", [&] { ++shown; });
    p.animator.Play("PopupShow");
    EXPECT_FLOAT_EQ(p.group.alpha, 0.0f);
    EXPECT_FLOAT_EQ(p.object.transform().localScale().x, 0.5f);
    p.host.AdvanceSeconds(0.125, 0.125);
    EXPECT_NEAR(p.group.alpha, 0.5f, 1e-4);
    EXPECT_NEAR(p.object.transform().localScale().x, 0.75f, 1e-4);
    EXPECT_EQ(shown, 0);
    p.host.AdvanceSeconds(0.125, 0.125);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(p.group.alpha, 1.0f);
    p.host.AdvanceSeconds(1.0);
    EXPECT_EQ(shown, 1);  // holds the last pose, no second end
    EXPECT_EQ(p.ended, (std::vector<std::string>{"Idle", "PopupShow"}));
}

TEST(Animator, StatesStandStillWhileTheTimeScaleIsZero) {
    AnimatedPopup p;
    p.group.alpha = 1.0f;
    p.animator.Play("PopupHide");  // fades from the alpha it finds
    Time::SetTimeScale(0.0f);
    p.host.AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(p.group.alpha, 1.0f);
    EXPECT_TRUE(p.animator.IsInState("PopupHide"));
    Time::SetTimeScale(1.0f);
    p.host.AdvanceSeconds(0.05, 0.05);
    EXPECT_NEAR(p.group.alpha, 0.5f, 1e-4);
    p.host.AdvanceSeconds(0.05, 0.05);
    EXPECT_FLOAT_EQ(p.group.alpha, 0.0f);
    EXPECT_EQ(p.ended.back(), "PopupHide");
}

TEST(Animator, OnUnscaledTimeAPressFinishesWhileTheGameIsPaused) {
    AnimatedPopup p;
    p.animator.updateMode = Animator::UpdateMode::UnscaledTime;
    p.animator.Play("Press");
    Time::SetTimeScale(0.0f);
    p.host.AdvanceSeconds(0.05, 0.05);
    EXPECT_NEAR(p.object.transform().localScale().x, 0.95f, 1e-4);
    p.host.AdvanceSeconds(0.05, 0.05);
    EXPECT_FLOAT_EQ(p.object.transform().localScale().x, 0.9f);
    EXPECT_EQ(p.ended.back(), "Press");
}

TEST(Animator, TriggerTakesTheTransitionOnlyFromItsState) {
    AnimatedPopup p;
    p.animator.SetTrigger("ToNormal");  // not in Press: stays set
    EXPECT_TRUE(p.animator.IsInState("Idle"));
    EXPECT_TRUE(p.animator.IsTriggerSet(Animator::StringToHash("ToNormal")));
    p.animator.ResetTrigger("ToNormal");

    bool pressDone = false;
    p.animator.AddStateEndListener("Press", [&] {
        pressDone = true;
        p.animator.SetTrigger(Animator::StringToHash("ToNormal"));  // what ButtonScaledAnim does
    });
    p.animator.Play("Press");
    p.host.AdvanceSeconds(0.1, 0.05);
    EXPECT_TRUE(pressDone);
    EXPECT_TRUE(p.animator.IsInState("Normal"));
    EXPECT_NEAR(p.object.transform().localScale().x, 0.9f, 1e-4);
    p.host.AdvanceSeconds(0.1, 0.05);
    EXPECT_NEAR(p.object.transform().localScale().x, 1.0f, 1e-4);
}

TEST(Animator, TracksStartLaterAndFollowTheirEasing) {
    AnimatedPopup p;
    auto controller = std::make_shared<AnimatorController>();
    AnimationState bubble{"Bubble", {}, "", false};
    // Fades in over the first 0.5 s (in-quad), then rises from y 0 to 100 between 0.5 s and 1 s.
    bubble.Add({AnimatedProperty::GroupAlpha,
                0,
                0.5f,
                {1, 0, 0},
                {0, 0, 0},
                true,
                AnimationTrack::Curve(Ease::InQuad)});
    bubble.Add({AnimatedProperty::LocalPosition, 0.5f, 0.5f, {0, 100, 0}, {0, 0, 0}, true, {}});
    controller->AddState(bubble);
    p.animator.controller = controller;
    p.animator.Play("Bubble");
    p.host.AdvanceSeconds(0.25, 0.25);
    EXPECT_NEAR(p.group.alpha, 0.25f, 1e-4);  // (0.5)^2
    EXPECT_NEAR(p.object.transform().localPosition().y, 0.0f, 1e-4);
    p.host.AdvanceSeconds(0.5, 0.25);
    EXPECT_FLOAT_EQ(p.group.alpha, 1.0f);
    EXPECT_NEAR(p.object.transform().localPosition().y, 50.0f, 1e-3);
}

TEST(Animator, UnknownStateIsIgnored) {
    AnimatedPopup p;
    p.animator.Play("PopupShow");
    p.animator.Play("NoSuchState");
    EXPECT_TRUE(p.animator.IsInState("PopupShow"));
}
