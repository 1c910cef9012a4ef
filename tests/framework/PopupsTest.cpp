#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "OrvoFramework/UI/Components/Buttons/ToggleButton.h"
#include "OrvoFramework/UI/Components/Popups/BaseAlphaPopup.h"
#include "OrvoFramework/UI/Components/Popups/PopupNotification.h"
#include "OrvoFramework/UI/Components/Popups/PopupOpener.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Resources/Resources.h"
#include "UiScene.h"

using namespace OrvoFramework::UI;
using FrameworkTest::UiScene;
using Platform::Vector2;

namespace {

constexpr Vector2 YesPoint = UiScene::Centre + Vector2{-150, -100};
constexpr Vector2 NoPoint = UiScene::Centre + Vector2{150, -100};

struct OpenConfirm {
    OpenConfirm() {
        ui.host.Runtime().Resources().RegisterTemplate("Popups/Confirm",
                                                       {"PopupConfirm", FrameworkTest::BuildConfirmPopup});
        auto& opener = ui.Scene().CreateObject("Opener").AddComponent<PopupOpener>();
        opener.PrefabPopup = "Popups/Confirm";
        object = opener.Open();
        popup = object->GetComponent<PopupConfirm>();
        anim = object->GetComponent<OrvoUI::Animations::Popups::AnimPopupCommon>();
        popup->OnPopupShown.AddListener([this] { events.push_back("shown"); });
        popup->OnPopupHide.AddListener([this] { events.push_back("hide"); });
        popup->OnBtnYesClickEvent.AddListener([this] { events.push_back("yes"); });
        popup->OnBtnNoClickEvent.AddListener([this] { events.push_back("no"); });
    }
    float DimAlpha() const { return anim->DimBackground->color.a; }
    float ContentAlpha() const { return anim->ContentCanvasGroup->alpha; }
    float ContentScale() const { return anim->ContentRectTrans->transform().localScale().x; }

    UiScene ui;
    Platform::GameObject* object = nullptr;
    PopupConfirm* popup = nullptr;
    OrvoUI::Animations::Popups::AnimPopupCommon* anim = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST(PopupConfirm, OpensWithDimmingAndAGrowingContentOnItsFirstFrame) {
    OpenConfirm c;
    EXPECT_EQ(c.object->name(), "PopupConfirm");
    EXPECT_EQ(c.object->transform().parent(), &c.ui.CanvasObject().transform());
    EXPECT_EQ(c.DimAlpha(), 0.0f);
    EXPECT_EQ(c.ContentAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(c.ContentScale(), 0.6f);

    c.ui.host.Step(0.01);  // first frame: the opening starts
    c.ui.host.AdvanceSeconds(0.079, 0.001);
    EXPECT_LT(c.DimAlpha(), 0.6f);
    c.ui.host.AdvanceSeconds(0.002, 0.001);
    EXPECT_FLOAT_EQ(c.DimAlpha(), 0.6f);  // the dimming is quicker than the content
    EXPECT_LT(c.ContentScale(), 1.0f);
    EXPECT_TRUE(c.events.empty());
    c.ui.host.AdvanceSeconds(0.17, 0.001);
    EXPECT_FLOAT_EQ(c.ContentScale(), 1.0f);
    EXPECT_FLOAT_EQ(c.ContentAlpha(), 1.0f);
    EXPECT_EQ(c.events, std::vector<std::string>{"shown"});
}

TEST(PopupConfirm, NoRaisesItsEventThenClosesQuicklyAndGoesAway) {
    OpenConfirm c;
    Platform::Handle<PopupConfirm> kept = *c.popup;
    c.ui.host.AdvanceSeconds(0.5);
    c.ui.Tap(NoPoint);
    EXPECT_EQ(c.events, (std::vector<std::string>{"shown", "no"}));
    c.ui.host.AdvanceSeconds(0.06, 0.01);
    EXPECT_GT(c.ContentAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(c.ContentScale(), 1.0f);  // closing leaves the scale
    c.ui.host.AdvanceSeconds(0.03, 0.01);
    EXPECT_EQ(c.events, (std::vector<std::string>{"shown", "no", "hide"}));
    c.ui.host.Step();
    EXPECT_FALSE(kept);
}

TEST(PopupConfirm, YesLeavesThePopupOpenAndNoWithoutAutoHideToo) {
    OpenConfirm c;
    Platform::Handle<PopupConfirm> kept = *c.popup;
    c.popup->AutoHidePopupOnNo = false;
    c.ui.host.AdvanceSeconds(0.5);
    c.ui.Tap(YesPoint);
    c.ui.Tap(NoPoint);
    c.ui.host.AdvanceSeconds(1.0);
    EXPECT_EQ(c.events, (std::vector<std::string>{"shown", "yes", "no"}));
    EXPECT_TRUE(kept);
    EXPECT_FLOAT_EQ(c.ContentAlpha(), 1.0f);
}

TEST(PopupConfirm, TextsAndTheYesButtonLook) {
    OpenConfirm c;
    auto green = Platform::Sprite::Create(Platform::Texture::Create(2, 2), 100);
    auto red = Platform::Sprite::Create(Platform::Texture::Create(2, 2), 100);
    c.popup->spriteBtnMainGreen = green;
    c.popup->spriteBtnMainRed = red;
    c.popup->SetTitle("Exit");
    c.popup->SetMessage("Leave the game?");
    c.popup->SetBtnYes("Yes");
    c.popup->SetBtnNo("No");
    EXPECT_EQ(c.popup->txtTitle->text(), "Exit");
    EXPECT_EQ(c.popup->txtMessage->text(), "Leave the game?");
    c.popup->UseButtonPositiveGreen();
    EXPECT_EQ(c.popup->ImgBtnYes->overrideSprite, green);
    c.popup->UseButtonPositiveRed();
    EXPECT_EQ(c.popup->ImgBtnYes->overrideSprite, red);
    c.popup->HideBtnYes();
    EXPECT_FALSE(c.popup->ImgBtnYes->gameObject().activeSelf());
}

TEST(BaseAlphaPopup, AppearsAtOnceOnItsFirstFrameAndGoesAwayWhenHidden) {
    UiScene ui;
    Platform::UI::CanvasGroup* group = nullptr;
    BaseAlphaPopup* popup = nullptr;
    {
        auto scope = ui.Scene().BeginBuild();
        auto& object = ui.Node("Alpha", ui.CanvasObject()).gameObject();
        group = &object.AddComponent<Platform::UI::CanvasGroup>();
        popup = &object.AddComponent<BaseAlphaPopup>();
    }
    Platform::Handle<BaseAlphaPopup> kept = *popup;
    std::vector<std::string> events;
    popup->OnPopupShown.AddListener([&] { events.push_back("shown"); });
    popup->OnPopupHide.AddListener([&] { events.push_back("hide"); });
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    ui.host.Step();
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
    popup->Hide();
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "hide"}));
    ui.host.Step();
    EXPECT_FALSE(kept);
}

TEST(PopupOpener, PrefersItsParentThenACanvasAndWithNeitherOpensNothing) {
    UiScene ui;
    ui.host.Runtime().Resources().RegisterTemplate("Popups/Plain", {"Plain", [](Platform::GameObject&) {}});
    auto& holder = ui.Node("Holder", ui.CanvasObject()).gameObject();
    auto& opener = ui.Scene().CreateObject("Opener").AddComponent<PopupOpener>();
    opener.PrefabPopup = "Popups/Plain";
    opener.popupParent = holder.transform();
    EXPECT_EQ(opener.Open()->transform().parent(), &holder.transform());

    opener.popupParent.Reset();
    EXPECT_EQ(opener.Open()->transform().parent(), &ui.CanvasObject().transform());

    // A template held by the opener itself, as a scene built in code links it.
    opener.PrefabPopup = Platform::TemplateObject{"Held", [](Platform::GameObject&) {}};
    Platform::GameObject* held = opener.Open();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->name(), "Held");

    ui.Scene().Destroy(ui.CanvasObject());
    ui.host.Step();
    const size_t before = ui.Scene().ObjectCount();
    FrameworkTest::QuietLog quiet;
    Platform::LogCapture log;
    EXPECT_EQ(opener.Open(), nullptr);
    EXPECT_EQ(ui.Scene().ObjectCount(), before);
    EXPECT_TRUE(
        log.ContainsPart(Platform::LogLevel::Warning, "PopupOpener: Open: no popup parent and no canvas"));
}

TEST(PopupNotification, StartsTransparentAndShowsItsMessage) {
    UiScene ui;
    auto& object = ui.Node("Note", ui.CanvasObject()).gameObject();
    auto& label =
        ui.Node("Label", object, {}, {200, 50}, false).gameObject().AddComponent<Platform::UI::Text>();
    auto& note = object.AddComponent<PopupNotification>();
    note.txtMessage = label;
    EXPECT_EQ(note.CanvasGroup->alpha, 0.0f);
    note.SetMessage("Saved");
    EXPECT_EQ(label.text(), "Saved");
}

TEST(ToggleButton, InitStateIsQuietAndAClickFlipsAndTells) {
    UiScene ui;
    auto on = Platform::Sprite::Create(Platform::Texture::Create(2, 2), 100);
    auto off = Platform::Sprite::Create(Platform::Texture::Create(2, 2), 100);
    ToggleButton* toggle = nullptr;
    Platform::UI::Image* image = nullptr;
    {
        auto scope = ui.Scene().BeginBuild();
        auto& object = ui.Node("Toggle", ui.CanvasObject()).gameObject();
        image = object.GetComponent<Platform::UI::Image>();
        object.AddComponent<Platform::UI::Button>();
        toggle = &object.AddComponent<ToggleButton>();
        toggle->spriteOn = on;
        toggle->spriteOff = off;
    }
    std::vector<bool> changes;
    toggle->OnStateChanged.AddListener([&](bool state) { changes.push_back(state); });
    toggle->InitState(true);
    EXPECT_EQ(image->overrideSprite, on);
    EXPECT_TRUE(changes.empty());
    ui.Tap(UiScene::Centre);
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(image->overrideSprite, off);
    EXPECT_EQ(changes, std::vector<bool>{false});
    toggle->SetState(true);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}
