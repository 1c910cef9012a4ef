#include "App/Scene/PopupTemplates.h"

#include <array>
#include <string>

#include "App/ComponentsUI/Buttons/ButtonScaledAnim.h"
#include "App/ComponentsUI/Others/LoadingDelayCover.h"
#include "App/ComponentsUI/Popups/PopupConfirm.h"
#include "App/ComponentsUI/Popups/PopupGamePause.h"
#include "App/ComponentsUI/Popups/PopupGameResult.h"
#include "App/Data/LocalizedTerms.h"
#include "App/Scene/ScaleToFit.h"
#include "App/Scene/UiBuild.h"
#include "App/Scene/UiPalette.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Scene.h"
#include "Platform/Resources/ResourceRegistry.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"

namespace App::Scenes {

using Data::LocalizedTerms;
using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;

namespace {

constexpr Vector2 BUTTON_SIZE{620, 170};
constexpr Vector2 PANEL_SIZE{860, 1000};
constexpr Vector2 CONFIRM_PANEL_SIZE{900, 600};
constexpr Vector2 CONFIRM_BUTTON_SIZE{360, 160};
// The end-of-game popup adds the result line under its title and Save among its buttons.
constexpr Vector2 END_PANEL_SIZE{860, 1240};
constexpr float BUTTON_STEP = 210.0f;

struct PopupArt {
    std::shared_ptr<Platform::Sprite> panel;
    std::shared_ptr<Platform::Sprite> endPanel;
    std::shared_ptr<Platform::Sprite> primary;
    std::shared_ptr<Platform::Sprite> secondary;
    std::shared_ptr<Platform::Sprite> title;
    std::shared_ptr<Platform::Sprite> confirmPanel;
    std::shared_ptr<Platform::Sprite> confirmPrimary;
    std::shared_ptr<Platform::Sprite> confirmSecondary;
    UiSounds sounds;
};

// The popup's root: the whole screen, an alpha group, the animator that plays its show and hide
// states; the hide state's end removes the popup.
Platform::Animator& PopupRoot(GameObject& root,
                              std::shared_ptr<const Platform::AnimatorController> controller) {
    root.AddComponent<Platform::UI::RectTransform>().Stretch();
    root.AddComponent<Platform::UI::CanvasGroup>().alpha = 0.0f;
    auto& animator = root.AddComponent<Platform::Animator>();
    animator.controller = std::move(controller);
    animator.updateMode = Platform::Animator::UpdateMode::UnscaledTime;
    return animator;
}

void BindShowHide(Platform::Animator& animator, UI::AnimPopup& popup) {
    Platform::Handle<UI::AnimPopup> handle = popup;
    animator.AddStateEndListener(UI::AnimPopup::SHOW_STATE, popup, [handle] {
        if (handle) handle->OnShown();
    });
    animator.AddStateEndListener(UI::AnimPopup::HIDE_STATE, popup, [handle] {
        if (!handle) return;
        handle->OnHide();
        if (handle) handle->scene().Destroy(handle->gameObject());
    });
}

UI::ButtonScaledAnim& PopupButton(GameObject& parent, const std::string& name, const std::string& label,
                                  const std::shared_ptr<Platform::Sprite>& sprite, Color labelColor, float y,
                                  const PopupArt& art, Vector2 size = BUTTON_SIZE, float x = 0.0f) {
    auto& rect = UiBuild::Node(parent, name);
    rect.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {x, y}, size);
    UiBuild::Image(rect.gameObject(), sprite, Color::White(), true);
    rect.gameObject().AddComponent<Platform::UI::Button>();
    rect.gameObject().AddComponent<Platform::AudioSource>().clip = art.sounds.click;
    auto& animator = rect.gameObject().AddComponent<Platform::Animator>();
    animator.controller = UiBuild::PressController();
    animator.updateMode = Platform::Animator::UpdateMode::UnscaledTime;
    auto& scaled = rect.gameObject().AddComponent<UI::ButtonScaledAnim>();
    Platform::Handle<UI::ButtonScaledAnim> handle = scaled;
    animator.AddStateEndListener(UI::ButtonScaledAnim::PRESS_STATE, scaled, [handle] {
        if (handle) handle->OnButtonAnimDone();
    });
    auto& caption = UiBuild::Node(rect.gameObject(), "Label");
    caption.Stretch({20, 12 + size.y * 0.07f}, {20, 12});
    UiBuild::Text(caption.gameObject(), label, UiPalette::ButtonSize, labelColor);
    return scaled;
}

Platform::UI::Text* LabelOf(UI::ButtonScaledAnim& button) {
    Platform::Transform* label = button.transform().Find("Label");
    return label != nullptr ? label->gameObject().GetComponent<Platform::UI::Text>() : nullptr;
}

// The question's own panel, shorter than the pause popup's: a heading, a line or two, and the two
// answers side by side with the one that keeps things as they are on the right.
void BuildConfirmPopup(GameObject& root, const PopupArt& art) {
    auto& animator = PopupRoot(root, UiBuild::PopupController(0.85f, 0.0f));
    auto& popup = root.AddComponent<UI::PopupConfirm>();
    BindShowHide(animator, popup);
    UiBuild::Image(UiBuild::Fill(root, "Dim", -400.0f).gameObject(), nullptr,
                   Color{0.05f, 0.03f, 0.02f, 0.62f}, true);
    auto& panel = UiBuild::Node(root, "Panel");
    panel.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, CONFIRM_PANEL_SIZE);
    UiBuild::Image(panel.gameObject(), art.confirmPanel, Color::White(), true);
    auto& title = UiBuild::Node(panel.gameObject(), "Title");
    title.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -60}, {CONFIRM_PANEL_SIZE.x - 100, 110});
    popup.txtTitle = UiBuild::Text(title.gameObject(), "", UiPalette::HeadingSize, UiPalette::Ink);
    auto& message = UiBuild::Node(panel.gameObject(), "Message");
    message.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -190}, {CONFIRM_PANEL_SIZE.x - 120, 150});
    popup.txtMessage = UiBuild::Text(message.gameObject(), "", UiPalette::CaptionSize + 4, UiPalette::Ink);
    popup.txtMessage->horizontalOverflow = Platform::UI::HorizontalWrapMode::Wrap;
    auto& yes = PopupButton(panel.gameObject(), "BtnConfirm", "", art.confirmPrimary, UiPalette::Cream, -450,
                            art, CONFIRM_BUTTON_SIZE, -200);
    auto& no = PopupButton(panel.gameObject(), "BtnCancel", "", art.confirmSecondary, UiPalette::Ink, -450,
                           art, CONFIRM_BUTTON_SIZE, 200);
    popup.txtConfirm = LabelOf(yes);
    popup.txtCancel = LabelOf(no);
    yes.OnPressed.AddListener(popup, &UI::PopupConfirm::OnBtnConfirmClicked);
    no.OnPressed.AddListener(popup, &UI::PopupConfirm::OnBtnCancelClicked);
}

void BuildPausePopup(GameObject& root, const PopupArt& art, bool gameEnd) {
    auto& animator = PopupRoot(root, UiBuild::PopupController(0.85f, 0.0f));
    auto& popup = root.AddComponent<UI::PopupGamePause>();
    BindShowHide(animator, popup);

    // The dimming takes every touch, so the board below is not played through the popup.
    UiBuild::Image(UiBuild::Fill(root, "Dim", -400.0f).gameObject(), nullptr,
                   Color{0.05f, 0.03f, 0.02f, 0.62f}, true);
    const Vector2 panelSize = gameEnd ? END_PANEL_SIZE : PANEL_SIZE;
    auto& panel = UiBuild::Node(root, "Panel");
    panel.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, panelSize);
    UiBuild::Image(panel.gameObject(), gameEnd ? art.endPanel : art.panel, Color::White(), true);
    // A phone held sideways is lower than the panel.
    panel.gameObject().AddComponent<ScaleToFit>();

    auto& title = UiBuild::Node(panel.gameObject(), "Title");
    title.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -70}, {PANEL_SIZE.x - 120, 120});
    UiBuild::Text(
        title.gameObject(),
        LocalizedTerms::Text(gameEnd ? LocalizedTerms::label_game_over : LocalizedTerms::label_paused),
        UiPalette::HeadingSize, UiPalette::Ink);
    // Who won and why, filled in by whoever opens the popup at the end of a game.
    const float below = gameEnd ? 95.0f : 0.0f;
    if (gameEnd) {
        auto& result = UiBuild::Node(panel.gameObject(), "Result");
        result.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -195}, {panelSize.x - 100, 80});
        popup.txtResult =
            UiBuild::Text(result.gameObject(), "", UiPalette::CaptionSize + 4, UiPalette::Lacquer);
    }
    auto& rule = UiBuild::Node(panel.gameObject(), "Rule");
    rule.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, -215 - below}, {PANEL_SIZE.x - 220, 6});
    UiBuild::Image(rule.gameObject(), nullptr, UiPalette::Gold);

    const std::string resume = gameEnd ? LocalizedTerms::BtnResumeGameEnd() : LocalizedTerms::BtnResume();
    float y = -350.0f - below;
    auto& btnResume =
        PopupButton(panel.gameObject(), "BtnResume", resume, art.primary, UiPalette::Cream, y, art);
    if (gameEnd) {
        y -= BUTTON_STEP;
        auto& btnSave =
            PopupButton(panel.gameObject(), "BtnSaveRecord", LocalizedTerms::Text(LocalizedTerms::btn_save),
                        art.secondary, UiPalette::Ink, y, art);
        btnSave.OnPressed.AddListener(popup, &UI::PopupGamePause::OnBtnSaveClicked);
        popup.btnSave = btnSave.gameObject();
    }
    y -= BUTTON_STEP;
    auto& btnRestart = PopupButton(panel.gameObject(), "BtnRestart", LocalizedTerms::BtnRestart(),
                                   art.secondary, UiPalette::Ink, y, art);
    y -= BUTTON_STEP;
    auto& btnHome = PopupButton(panel.gameObject(), "BtnHome", LocalizedTerms::BtnQuit(), art.secondary,
                                UiPalette::Ink, y, art);
    btnResume.OnPressed.AddListener(popup, &UI::PopupGamePause::OnBtnResumeClicked);
    btnRestart.OnPressed.AddListener(popup, &UI::PopupGamePause::OnBtnRestartClicked);
    btnHome.OnPressed.AddListener(popup, &UI::PopupGamePause::OnBtnHomeClicked);
}

void BuildResultPopup(GameObject& root) {
    // Seen for about a second and a half, then it hides itself and the end-of-game popup follows.
    auto& animator = PopupRoot(root, UiBuild::PopupController(0.4f, 1.3f));
    auto& popup = root.AddComponent<UI::PopupGameResult>();
    BindShowHide(animator, popup);
    auto& image = UiBuild::Node(root, "ImgResult");
    image.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {860, 340});
    popup.imgResult = UiBuild::Image(image.gameObject(), nullptr);
}

void BuildLoadingCover(GameObject& root, const PopupArt& art) {
    root.AddComponent<Platform::UI::RectTransform>().Stretch();
    // Reaches beyond the safe area, so the whole screen is covered on a phone with a notch too.
    UiBuild::Image(UiBuild::Fill(root, "Backdrop", -400.0f).gameObject(), nullptr, UiPalette::Backdrop, true);
    auto& title = UiBuild::Node(root, "Title");
    title.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 220}, {960, 440});
    UiBuild::Image(title.gameObject(), art.title);
    auto& text = UiBuild::Node(root, "TxtLoading");
    text.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -160}, {900, 110});
    auto& cover = root.AddComponent<UI::LoadingDelayCover>();
    cover.txtLoading = UiBuild::Text(text.gameObject(), LocalizedTerms::MsgLoading(), UiPalette::HeadingSize,
                                     UiPalette::Cream);
}

}  // namespace

void PopupTemplates::Register(Platform::ResourceRegistry& resources, const UiArt& art,
                              const UiSounds& sounds) {
    auto shared = std::make_shared<PopupArt>();
    shared->panel = art.Panel(PANEL_SIZE);
    shared->endPanel = art.Panel(END_PANEL_SIZE);
    shared->primary = art.Button(BUTTON_SIZE, UiArt::ButtonStyle::Primary, false);
    shared->secondary = art.Button(BUTTON_SIZE, UiArt::ButtonStyle::Secondary, false);
    shared->confirmPanel = art.Panel(CONFIRM_PANEL_SIZE);
    shared->confirmPrimary = art.Button(CONFIRM_BUTTON_SIZE, UiArt::ButtonStyle::Primary, false);
    shared->confirmSecondary = art.Button(CONFIRM_BUTTON_SIZE, UiArt::ButtonStyle::Secondary, false);
    shared->sounds = sounds;
    resources.RegisterTemplate(
        PAUSE, {"PopupGamePause", [shared](GameObject& root) { BuildPausePopup(root, *shared, false); }});
    resources.RegisterTemplate(
        END, {"PopupGameEnd", [shared](GameObject& root) { BuildPausePopup(root, *shared, true); }});
    resources.RegisterTemplate(
        CONFIRM, {"PopupConfirm", [shared](GameObject& root) { BuildConfirmPopup(root, *shared); }});
    resources.RegisterTemplate(RESULT, {"PopupGameResult", [](GameObject& root) { BuildResultPopup(root); }});
    resources.RegisterTemplate(LOADING, {"LoadingDelayCover", [shared](GameObject& root) {
                                             // The title of the language in force when the cover opens.
                                             shared->title = LocalizedTerms::ImgGameTitle();
                                             BuildLoadingCover(root, *shared);
                                         }});
}

}  // namespace App::Scenes
