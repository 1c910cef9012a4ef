#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "OrvoFramework/UI/Components/Progresses/ScreenLoadingDeterminate.h"
#include "OrvoFramework/UI/Components/Progresses/ScreenLoadingIndeterminate.h"
#include "OrvoFramework/UI/Components/Texts/SimpleTextProgress.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Runtime/Time.h"
#include "UiScene.h"

using namespace OrvoFramework::UI;
using FrameworkTest::UiScene;
using Platform::LogLevel;

namespace {

// A determinate loading screen: its panel (with a fader) holds a slider bar and a percentage label.
struct LoadingScreen {
    explicit LoadingScreen(uint32_t seed = 7) {
        auto scope = ui.Scene().BeginBuild();
        auto parts = ui.Panel("Loading", [](UiScene::PanelParts& p) { p.fader->fadeInDuration = 0.1f; });
        panel = parts.panel;
        group = parts.group;
        auto& barObject = ui.Node("Bar", panel->gameObject(), {}, {600, 40}).gameObject();
        slider = &barObject.AddComponent<Platform::UI::Slider>();
        bar = &barObject.AddComponent<LoadingBar>();
        bar->slider = *slider;
        auto& labelObject = ui.Node("Percent", panel->gameObject(), {0, 80}, {300, 60}, false).gameObject();
        label = &labelObject.AddComponent<Platform::UI::Text>();
        auto& percent = labelObject.AddComponent<SimpleTextProgress>();
        percent.TxtProgress = *label;
        bar->OnProgressUpdated.AddListener([&percent](float p) { percent.SetProgress(p); });
        screen = &panel->gameObject().AddComponent<ScreenLoadingDeterminate>();
        screen->MenuPanel = *panel;
        screen->LoadingBar = *bar;
        screen->SetRandomSeed(seed);
        screen->OnProgressCompleted.AddListener([this] { events.push_back("completed"); });
    }
    void Record(const std::string& name) { events.push_back(name + "@" + std::to_string(slider->value())); }

    UiScene ui;
    UIPanel* panel = nullptr;
    Platform::UI::CanvasGroup* group = nullptr;
    Platform::UI::Slider* slider = nullptr;
    LoadingBar* bar = nullptr;
    Platform::UI::Text* label = nullptr;
    ScreenLoadingDeterminate* screen = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST(ScreenLoadingDeterminate, AdvancesThroughMilestonesRunsCallbacksThenCompletesAndFadesOut) {
    LoadingScreen s;
    float lowerThird = -1;
    s.screen->QueueProgressToApproxLowerThird([&] {
        lowerThird = s.slider->value();
        s.Record("A");
    });
    s.screen->QueueProgressToEnd([&] { s.Record("B"); });
    const float target = s.screen->progressMilestones[0];
    EXPECT_GE(target, 0.16f);
    EXPECT_LE(target, 0.36f);

    s.ui.host.Step(0.01);  // the panel starts fading in
    s.ui.host.AdvanceSeconds(0.11, 0.01);
    EXPECT_EQ(s.group->alpha, 1.0f);
    // The bar takes 0.08 s to the milestone, then pauses 0.4 s before the callback.
    s.ui.host.AdvanceSeconds(0.1, 0.01);
    EXPECT_FLOAT_EQ(s.slider->value(), target);
    EXPECT_TRUE(s.events.empty());
    s.ui.host.AdvanceSeconds(0.4, 0.01);
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_FLOAT_EQ(lowerThird, target);
    EXPECT_EQ(s.screen->CurrentProgress, target);

    s.ui.host.AdvanceSeconds(0.55, 0.01);
    ASSERT_EQ(s.events.size(), 3u);
    EXPECT_EQ(s.events[1], "B@" + std::to_string(1.0f));
    EXPECT_EQ(s.events[2], "completed");
    EXPECT_EQ(s.label->text(), "100%");
    s.ui.host.AdvanceSeconds(0.1, 0.01);
    EXPECT_EQ(s.group->alpha, 0.0f);  // the panel faded out
    EXPECT_FALSE(s.group->blocksRaycasts);
}

TEST(ScreenLoadingDeterminate, SkipsAMilestoneBelowTheProgressReached) {
    LoadingScreen s;
    Platform::LogCapture log;
    s.screen->QueueProgressTo(0.5f, [&] { s.Record("half"); });
    s.screen->QueueProgressTo(0.3f, [&] { s.Record("skipped"); });
    s.ui.host.AdvanceSeconds(3.0);
    EXPECT_EQ(s.events, std::vector<std::string>{"half@" + std::to_string(0.5f)});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "BaseProgressScreen: QueueProgressTo: 0.5"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "BaseProgressScreen: Invoke action at progress 0.5"));
    EXPECT_FALSE(log.ContainsPart(LogLevel::Info, "Invoke action at progress 0.3"));

    // Waiting at the last milestone until the end is queued.
    s.screen->QueueProgressToEnd();
    s.ui.host.AdvanceSeconds(1.0);
    EXPECT_EQ(s.events.back(), "completed");
}

TEST(ScreenLoadingDeterminate, WaitsWithoutMilestonesUntilTheEndIsQueued) {
    LoadingScreen s;
    s.ui.host.AdvanceSeconds(5.0);
    EXPECT_TRUE(s.events.empty());
    EXPECT_EQ(s.screen->CurrentProgress, 0.0f);
    EXPECT_EQ(BaseProgressScreen::Instance(), s.screen);
    s.screen->QueueProgressToEnd([&] { s.Record("end"); });
    s.ui.host.AdvanceSeconds(1.0);
    ASSERT_EQ(s.events.size(), 2u);
    EXPECT_EQ(s.events[1], "completed");
}

TEST(BaseProgressScreen, ApproximateMilestonesStayInTheirRangesAndRepeatWithTheSeed) {
    struct Range {
        void (BaseProgressScreen::*queue)(BaseProgressScreen::ProgressAction);
        float low, high;
    };
    const Range ranges[] = {
        {&BaseProgressScreen::QueueProgressToApproxLowerThird, 0.16f, 0.36f},
        {&BaseProgressScreen::QueueProgressToApproxMiddle, 0.4f, 0.7f},
        {&BaseProgressScreen::QueueProgressToApproxHigherThird, 0.45f, 0.75f},
    };
    FrameworkTest::QuietLog quiet;
    LoadingScreen a(99), b(99);
    for (const Range& r : ranges) {
        for (int i = 0; i < 50; ++i) {
            (a.screen->*r.queue)({});
            (b.screen->*r.queue)({});
            const float drawn = a.screen->progressMilestones.back();
            EXPECT_GE(drawn, r.low);
            EXPECT_LE(drawn, r.high);
        }
    }
    EXPECT_EQ(a.screen->progressMilestones, b.screen->progressMilestones);
}

TEST(ScreenLoadingIndeterminate, EachStepWaitsItsDurationOfGameTime) {
    UiScene ui;
    ScreenLoadingIndeterminate* screen = nullptr;
    {
        auto scope = ui.Scene().BeginBuild();
        auto parts = ui.Panel("Loading", [](UiScene::PanelParts&) {});
        screen = &parts.panel->gameObject().AddComponent<ScreenLoadingIndeterminate>();
        screen->MenuPanel = *parts.panel;
        screen->progressStepDuration = 0.5f;
    }
    int reached = 0;
    screen->QueueProgressTo(0.4f, [&] { ++reached; });
    ui.host.AdvanceSeconds(0.2);
    Platform::Time::SetTimeScale(0);  // frozen: the step does not advance
    ui.host.AdvanceSeconds(2.0);
    EXPECT_EQ(reached, 0);
    Platform::Time::SetTimeScale(1);
    ui.host.AdvanceSeconds(0.4);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(screen->CurrentProgress, 0.4f);
}

TEST(ProgressScreens, SurviveASceneLoad) {
    LoadingScreen s;
    Platform::Handle<ScreenLoadingDeterminate> kept = *s.screen;
    s.ui.host.Runtime().LoadScene("Game", [](Platform::Scene& scene) { scene.CreateObject("Board"); });
    s.ui.host.Step();
    EXPECT_TRUE(kept);
}

TEST(LoadingBar, StartsAtZeroAndRunsToTheEndAfterItsDelay) {
    LoadingScreen s;
    s.slider->SetValue(0.7f);
    std::vector<float> updates;
    bool started = false;
    bool done = false;
    s.bar->OnStart.AddListener([&] { started = true; });
    s.bar->OnProgressUpdated.AddListener([&](float p) { updates.push_back(p); });
    s.ui.host.Step();
    EXPECT_TRUE(started);
    EXPECT_EQ(s.bar->Progress(), 0.0f);
    EXPECT_EQ(s.label->text(), "0%");

    s.bar->AnimProgressToEnd(0.5f, 1.0f, [&] { done = true; });
    s.ui.host.AdvanceSeconds(0.45);
    EXPECT_EQ(s.bar->Progress(), 0.0f);
    s.ui.host.AdvanceSeconds(0.5);
    EXPECT_GT(s.bar->Progress(), 0.5f);  // out-quart: more than half way in half the time
    EXPECT_FALSE(done);
    s.ui.host.AdvanceSeconds(0.6);
    EXPECT_TRUE(done);
    EXPECT_EQ(s.bar->Progress(), 1.0f);
    EXPECT_EQ(updates.back(), 1.0f);
}

TEST(SimpleTextProgress, ShowsThePrefixThenTheTruncatedPercentage) {
    UiScene ui;
    auto& object = ui.Node("Label", ui.CanvasObject(), {}, {200, 50}, false).gameObject();
    auto& text = object.AddComponent<Platform::UI::Text>();
    auto& progress = object.AddComponent<SimpleTextProgress>();
    progress.TxtProgress = text;
    progress.SetProgress(0.456f);
    EXPECT_EQ(text.text(), "45%");
    progress.PrefixText = "Loading ";
    progress.SetProgress(0.456f);
    EXPECT_EQ(text.text(), "Loading 45%");
}
