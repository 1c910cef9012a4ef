#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "OrvoFramework/UI/Animations/Animations.h"
#include "OrvoFramework/UI/Components/Backgrounds/DimBackground.h"
#include "OrvoFramework/UI/Utils/CommonUIUtils.h"
#include "UiScene.h"

using namespace OrvoFramework::UI;
using FrameworkTest::UiScene;
using Platform::UI::CanvasGroup;

namespace {

struct GroupState {
    float alpha;
    bool interactable;
    bool blocksRaycasts;
};

void ExpectGroup(const CanvasGroup& group, GroupState expected, const std::string& when) {
    EXPECT_NEAR(group.alpha, expected.alpha, 1e-5f) << when;
    EXPECT_EQ(group.interactable, expected.interactable) << when;
    EXPECT_EQ(group.blocksRaycasts, expected.blocksRaycasts) << when;
}

}  // namespace

TEST(UIPanel, StartsHiddenThenFadesInOnItsFirstFrameAndSaysSoOnce) {
    UiScene ui;
    int shown = 0;
    auto parts = ui.Panel("Panel", [&](UiScene::PanelParts& p) {
        p.panel->autoShowOnStart = true;
        p.fader->fadeInDuration = 0.3f;
        p.panel->OnShown.AddListener([&] { ++shown; });
    });
    ExpectGroup(*parts.group, {0, false, false}, "created");
    EXPECT_FALSE(parts.panel->visible);

    ui.host.Step(0.1);  // first frame: the fade starts
    ui.host.AdvanceSeconds(0.15, 0.05);
    EXPECT_GT(parts.group->alpha, 0.1f);
    EXPECT_LT(parts.group->alpha, 0.99f);
    EXPECT_FALSE(parts.group->interactable);  // switched on only at the end
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(parts.panel->visible);

    ui.host.AdvanceSeconds(0.2, 0.05);
    ExpectGroup(*parts.group, {1, true, true}, "faded in");
    EXPECT_EQ(shown, 1);
    ui.host.AdvanceSeconds(1.0);
    EXPECT_EQ(shown, 1);
}

TEST(UIPanel, DelayedHideKeepsThePanelUsableUntilTheFadeThenEndsIt) {
    for (bool autoDestroy : {false, true}) {
        UiScene ui;
        int hidden = 0;
        auto parts = ui.Panel("Panel", [&](UiScene::PanelParts& p) {
            p.panel->initialVisible = true;
            p.panel->autoDestroyOnHide = autoDestroy;
            p.fader->fadeOutDuration = 0.2f;
            p.panel->OnHide.AddListener([&] { ++hidden; });
        });
        Platform::Handle<UIPanel> panel = *parts.panel;
        ui.host.Step(0.05);
        parts.panel->Hide(0.5f);
        EXPECT_FALSE(parts.panel->visible);
        ui.host.AdvanceSeconds(0.45, 0.05);
        ExpectGroup(*parts.group, {1, true, true}, "during the delay");
        ui.host.AdvanceSeconds(0.15, 0.05);
        EXPECT_LT(parts.group->alpha, 0.9f);
        EXPECT_TRUE(parts.group->interactable);
        EXPECT_EQ(hidden, 0);
        ui.host.AdvanceSeconds(0.1, 0.05);
        EXPECT_EQ(hidden, 1);
        if (autoDestroy) {
            ui.host.Step();
            EXPECT_FALSE(panel) << "destroyed after hiding";
        } else {
            ExpectGroup(*parts.group, {0, false, false}, "faded out");
            ui.host.Step();
            EXPECT_TRUE(panel);
        }
    }
}

TEST(AnimFadeCanvasGroup, SetStateUsesItsAlphasButFadesGoAllTheWay) {
    UiScene ui;
    auto parts = ui.Panel("Panel", [](UiScene::PanelParts& p) {
        p.fader->fadeInAlpha = 0.5f;
        p.fader->fadeOutAlpha = 0.2f;
        p.fader->fadeInDuration = 0.1f;
    });
    parts.fader->SetState(true);
    ExpectGroup(*parts.group, {0.5f, true, true}, "SetState(true)");
    parts.fader->SetState(false);
    ExpectGroup(*parts.group, {0.2f, false, false}, "SetState(false)");
    parts.fader->AnimFade(true);
    ui.host.AdvanceSeconds(0.2);
    ExpectGroup(*parts.group, {1, true, true}, "AnimFade(true)");

    // SetState during a fade wins over it.
    parts.fader->fadeOutDuration = 0.5f;
    parts.fader->AnimFade(false);
    ui.host.AdvanceSeconds(0.1);
    parts.fader->SetState(true);
    ui.host.AdvanceSeconds(1.0);
    ExpectGroup(*parts.group, {0.5f, true, true}, "SetState after a fade began");
}

TEST(UIPanel, WithoutAFaderChangesAtOnceAndStillRaisesItsEvents) {
    UiScene ui;
    auto& object = ui.Node("Bare", ui.CanvasObject()).gameObject();
    auto& panel = object.AddComponent<UIPanel>();
    std::vector<std::string> events;
    panel.OnShown.AddListener([&] { events.push_back("shown"); });
    panel.OnHide.AddListener([&] { events.push_back("hide"); });
    panel.Show();
    panel.Hide();
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "hide"}));
    EXPECT_FALSE(panel.visible);
}

TEST(DimBackground, FadesInByItselfAndGoesAwayAfterFadingOut) {
    UiScene ui;
    std::vector<std::string> events;
    DimBackground* dim = nullptr;
    CanvasGroup* group = nullptr;
    {
        auto scope = ui.Scene().BeginBuild();
        auto& object = ui.Node("Dim", ui.CanvasObject(), {}, {1080, 1920}).gameObject();
        group = &object.AddComponent<CanvasGroup>();
        group->alpha = 0;
        auto& fader = object.AddComponent<OrvoUI::Animations::AnimFadeCanvasGroup>();
        fader.fadeInDuration = fader.fadeOutDuration = 0.08f;
        dim = &object.AddComponent<DimBackground>();
        dim->AnimFadeCanvasGroup = fader;
        dim->OnShown.AddListener([&] { events.push_back("shown"); });
        dim->OnHide.AddListener([&] { events.push_back("hide"); });
    }
    Platform::Handle<DimBackground> kept = *dim;
    ui.host.Step();
    ui.host.AdvanceSeconds(0.1);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"shown"});
    EXPECT_FALSE(dim->visible);  // Show animates without changing the flag
    dim->Hide();
    ui.host.AdvanceSeconds(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "hide"}));
    ui.host.Step();
    EXPECT_FALSE(kept);
}

TEST(CommonUIUtils, SetVisibilitySwitchesAlphaAndTouchTogether) {
    UiScene ui;
    auto& group = ui.Node("Group", ui.CanvasObject()).gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.3f;
    CommonUIUtils::SetVisibility(group, false);
    ExpectGroup(group, {0, false, false}, "hidden");
    CommonUIUtils::SetVisibility(group, true);
    ExpectGroup(group, {1, true, true}, "visible");
}

TEST(Animations, BubbleMessageRisesHoldsRisesAgainAndIsDestroyed) {
    struct Sample {
        double at;
        float y;
        float alpha;
    };
    for (float delay : {0.0f, 0.5f}) {
        UiScene ui;
        auto& rect = ui.Node("Bubble", ui.CanvasObject(), {0, 100});
        Platform::Handle<Platform::GameObject> bubble = rect.gameObject();
        auto& group = rect.gameObject().AddComponent<CanvasGroup>();
        group.alpha = 0;
        OrvoUI::Animations::Animations::AnimBubbleMessage(rect, 1.0f, delay);
        const Sample samples[] = {
            {delay + 1.0 / 3.0, 175, 1}, {delay + 1.2, 175, 1}, {delay + 1.0 + 2.0 / 3.0, 250, 0}};
        double elapsed = 0;
        if (delay > 0) {
            ui.host.AdvanceSeconds(delay - 0.05, 0.01);
            EXPECT_EQ(rect.anchoredPosition().y, 100) << "still waiting";
            EXPECT_EQ(group.alpha, 0);
            elapsed = delay - 0.05;
        }
        for (const Sample& s : samples) {
            ui.host.AdvanceSeconds(s.at - 0.001 - elapsed, 0.01);
            elapsed = s.at - 0.001;
            ASSERT_TRUE(bubble) << "delay " << delay << " at " << s.at;
            EXPECT_NEAR(rect.anchoredPosition().y, s.y, 1.0f) << "delay " << delay << " at " << s.at;
            EXPECT_NEAR(group.alpha, s.alpha, 0.02f) << "delay " << delay << " at " << s.at;
        }
        ui.host.AdvanceSeconds(0.02, 0.01);
        EXPECT_FALSE(bubble) << "destroyed at " << delay + 1.667;
    }
}
