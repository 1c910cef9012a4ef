#include <gtest/gtest.h>

#include <string>

#include "GalleryScene.h"
#include "OrvoFramework/UI/Components/Popups/BaseAnimationPopup.h"
#include "OrvoFramework/UI/Components/Popups/PopupConfirm.h"
#include "OrvoFramework/UI/Components/Popups/PopupNotification.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/Scene.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/LayoutRebuilder.h"

using Platform::Vector2;

namespace {

// The gallery driven as a person would: taps at the centres of the buttons they see.
struct GalleryRun {
    GalleryRun() : gallery(GalleryScene::Build(host.Runtime())) { host.Step(); }

    Platform::GameObject* FindButton(const std::string& caption) {
        Platform::UI::LayoutRebuilder::RebuildAll(host.Scene());
        for (auto* button : host.Scene().FindObjectsOfType<Platform::UI::Button>()) {
            if (button->gameObject().name() != caption) continue;
            if (Platform::UI::CanvasGroup::EffectiveAlpha(button->gameObject()) <= 0.0f) continue;
            return &button->gameObject();
        }
        return nullptr;
    }
    bool Tap(const std::string& caption) {
        Platform::GameObject* button = FindButton(caption);
        if (button == nullptr) return false;
        const Vector2 at = button->GetComponent<Platform::UI::RectTransform>()->ScreenRect().Center();
        host.PressPointer(at);
        host.Step();
        host.ReleasePointer(at);
        host.Step();
        return true;
    }

    Platform::HeadlessHost host;
    GalleryScene& gallery;
};

}  // namespace

TEST(FrameworkGallery, EveryScreenIsReachableByItsButton) {
    GalleryRun run;
    for (GalleryScene::Screen screen : GalleryScene::AllScreens) {
        ASSERT_TRUE(run.Tap(GalleryScene::NameOf(screen))) << GalleryScene::NameOf(screen);
        EXPECT_EQ(run.gallery.Current(), screen) << GalleryScene::NameOf(screen);
        EXPECT_EQ(GalleryScene::FromName(GalleryScene::NameOf(screen)), screen);
    }
    EXPECT_EQ(GalleryScene::FromName("nothing"), std::nullopt);
}

TEST(FrameworkGallery, TheConfirmScreenAsksAndShowsTheAnswer) {
    GalleryRun run;
    ASSERT_TRUE(run.Tap("confirm"));
    ASSERT_TRUE(run.Tap("Ask"));
    run.host.AdvanceSeconds(0.5);
    ASSERT_NE(run.host.Scene().FindFirstObjectOfType<OrvoFramework::UI::PopupConfirm>(), nullptr);
    ASSERT_TRUE(run.Tap("Yes"));
    run.host.AdvanceSeconds(0.5);
    EXPECT_EQ(run.gallery.answerLabel->text(), "Answer: yes");
    EXPECT_EQ(run.host.Scene().FindFirstObjectOfType<OrvoFramework::UI::PopupConfirm>(), nullptr);
}

TEST(FrameworkGallery, TheToggleAndProgressScreensWork) {
    GalleryRun run;
    ASSERT_TRUE(run.Tap("toggle"));
    ASSERT_TRUE(run.Tap("Sound"));
    EXPECT_EQ(run.gallery.toggleLabel->text(), "Sound: off");
    EXPECT_FALSE(run.gallery.toggle->isOn);
    ASSERT_TRUE(run.Tap("Sound"));
    EXPECT_EQ(run.gallery.toggleLabel->text(), "Sound: on");

    ASSERT_TRUE(run.Tap("progress"));
    run.host.AdvanceSeconds(6.0);
    EXPECT_EQ(run.gallery.progressLabel->text(), "Loading 100%");
    EXPECT_EQ(run.gallery.progress->CurrentProgress, 1.0f);
}

TEST(FrameworkGallery, ThePanelPopupAndNoticeScreensWork) {
    GalleryRun run;
    ASSERT_TRUE(run.Tap("Fade"));
    run.host.AdvanceSeconds(0.5);
    EXPECT_FALSE(run.gallery.demoPanel->visible);
    EXPECT_EQ(run.gallery.demoPanel->GetComponent<Platform::UI::CanvasGroup>()->alpha, 0.0f);
    ASSERT_TRUE(run.Tap("Fade"));
    run.host.AdvanceSeconds(0.5);
    EXPECT_EQ(run.gallery.demoPanel->GetComponent<Platform::UI::CanvasGroup>()->alpha, 1.0f);

    ASSERT_TRUE(run.Tap("popup"));
    ASSERT_TRUE(run.Tap("Open popup"));
    run.host.AdvanceSeconds(0.5);
    ASSERT_NE(run.host.Scene().FindFirstObjectOfType<OrvoFramework::UI::BaseAnimationPopup>(), nullptr);
    ASSERT_TRUE(run.Tap("Close"));
    run.host.AdvanceSeconds(0.3);
    EXPECT_EQ(run.host.Scene().FindFirstObjectOfType<OrvoFramework::UI::BaseAnimationPopup>(), nullptr);

    ASSERT_TRUE(run.Tap("notice"));
    ASSERT_TRUE(run.Tap("Notify"));
    EXPECT_NE(run.host.Scene().FindFirstObjectOfType<OrvoFramework::UI::PopupNotification>(), nullptr);
    run.host.AdvanceSeconds(2.0);
    EXPECT_EQ(run.host.Scene().FindFirstObjectOfType<OrvoFramework::UI::PopupNotification>(), nullptr);
}
