#include "GalleryScene.h"

#include <string>

#include "GalleryArt.h"
#include "OrvoFramework/UI/Animations/AnimFadeCanvasGroup.h"
#include "OrvoFramework/UI/Animations/Animations.h"
#include "OrvoFramework/UI/Animations/Popups/AnimPopupCommon.h"
#include "OrvoFramework/UI/Components/Popups/BaseAnimationPopup.h"
#include "OrvoFramework/UI/Components/Popups/PopupConfirm.h"
#include "OrvoFramework/UI/Components/Popups/PopupNotification.h"
#include "OrvoFramework/UI/Components/Progresses/LoadingBar.h"
#include "OrvoFramework/UI/Components/SafeArea/SafeAreaBehavior.h"
#include "OrvoFramework/UI/Components/Texts/SimpleTextProgress.h"
#include "OrvoFramework/UI/Utils/CommonUIUtils.h"
#include "Platform/Core/Scene.h"
#include "Platform/Graphics/Camera.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"

using namespace Platform;
using namespace Platform::UI;
using OrvoFramework::UI::UIPanel;

namespace {

constexpr const char* DimPopupPath = "Gallery/DimPopup";
constexpr const char* ConfirmPopupPath = "Gallery/ConfirmPopup";
constexpr const char* NotificationPath = "Gallery/Notification";

RectTransform& Node(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    auto& object = parent.scene().CreateObject(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

RectTransform& Stretched(GameObject& parent, const std::string& name) {
    auto& object = parent.scene().CreateObject(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.Stretch();
    return rect;
}

Image& Filled(RectTransform& rect, Color color) {
    auto& image = rect.gameObject().AddComponent<Image>();
    image.color = color;
    return image;
}

Text& Label(GameObject& parent, const std::string& text, int fontSize, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto& label = Stretched(parent, "Label").gameObject().AddComponent<Text>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.raycastTarget = false;
    return label;
}

template <class Action>
Button& MakeButton(GameObject& parent, const std::string& caption, Vector2 position, Vector2 size, Color fill,
                   Action action) {
    auto& rect = Node(parent, caption, position, size);
    rect.gameObject().AddComponent<Image>().sprite =
        GalleryArt::RoundedBox(fill, static_cast<int>(size.x), static_cast<int>(size.y), 24);
    auto& button = rect.gameObject().AddComponent<Button>();
    Label(rect.gameObject(), caption, 40, Color::White());
    button.onClick.AddListener(std::move(action));
    return button;
}

// The popup content every gallery popup shares: the dimming image over the whole canvas and a card.
struct PopupFrame {
    OrvoUI::Animations::Popups::AnimPopupCommon* anim;
    GameObject* card;
};

PopupFrame BuildPopupFrame(GameObject& root, Vector2 cardSize) {
    root.AddComponent<RectTransform>().Stretch();
    auto& dim = Filled(Stretched(root, "Dim"), Color::Black());
    auto& card = Node(root, "Content", {0, 0}, cardSize);
    card.gameObject().AddComponent<Image>().sprite = GalleryArt::RoundedBox(
        GalleryArt::Card, static_cast<int>(cardSize.x), static_cast<int>(cardSize.y), 36);
    auto& anim = root.AddComponent<OrvoUI::Animations::Popups::AnimPopupCommon>();
    anim.DimBackground = dim;
    anim.ContentRectTrans = card;
    anim.DimBgAlphaIn = 0.6f;
    return {&anim, &card.gameObject()};
}

void BuildDimPopup(GameObject& root) {
    PopupFrame frame = BuildPopupFrame(root, {760, 520});
    auto& popup = root.AddComponent<OrvoFramework::UI::BaseAnimationPopup>();
    auto& text = Node(*frame.card, "Text", {0, 90}, {700, 200});
    Label(text.gameObject(), "BaseAnimationPopup\nover a panel of 100", 44, GalleryArt::Ink);
    Handle<OrvoFramework::UI::BaseAnimationPopup> self = popup;
    MakeButton(*frame.card, "Close", {0, -150}, {320, 110}, GalleryArt::Accent, [self] {
        if (self) self->Hide();
    });
}

void BuildConfirmPopup(GameObject& root) {
    PopupFrame frame = BuildPopupFrame(root, {840, 600});
    auto& popup = root.AddComponent<OrvoFramework::UI::PopupConfirm>();
    popup.txtTitle =
        Label(Node(*frame.card, "Title", {0, 200}, {780, 90}).gameObject(), "", 54, GalleryArt::Ink);
    popup.txtMessage =
        Label(Node(*frame.card, "Message", {0, 60}, {780, 160}).gameObject(), "", 40, GalleryArt::Ink);
    Handle<OrvoFramework::UI::PopupConfirm> self = popup;
    auto& yes = MakeButton(*frame.card, "Yes", {-190, -190}, {320, 120}, GalleryArt::Green, [self] {
        if (self) self->OnBtnYesClicked();
    });
    MakeButton(*frame.card, "No", {190, -190}, {320, 120}, GalleryArt::Accent, [self] {
        if (self) self->OnBtnNoClicked();
    });
    popup.ImgBtnYes = yes.GetComponent<Image>();
    popup.txtBtnYes = yes.gameObject().GetComponentInChildren<Text>();
    popup.spriteBtnMainGreen = GalleryArt::RoundedBox(GalleryArt::Green, 320, 120, 24);
    popup.spriteBtnMainRed = GalleryArt::RoundedBox(GalleryArt::Accent, 320, 120, 24);
}

void BuildNotification(GameObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    rect.SetSizeDelta({600, 120});
    root.AddComponent<Image>().sprite =
        GalleryArt::RoundedBox(Color::FromBytes(20, 20, 20, 220), 600, 120, 60);
    auto& note = root.AddComponent<OrvoFramework::UI::PopupNotification>();
    note.txtMessage = Label(root, "", 44, Color::White());
}

void RegisterTemplates(ResourceRegistry& resources) {
    resources.RegisterTemplate(DimPopupPath, {"DimPopup", BuildDimPopup});
    resources.RegisterTemplate(ConfirmPopupPath, {"PopupConfirm", BuildConfirmPopup});
    resources.RegisterTemplate(NotificationPath, {"Notification", BuildNotification});
}

}  // namespace

const char* GalleryScene::NameOf(Screen screen) {
    switch (screen) {
        case Screen::Panel:
            return "panel";
        case Screen::Popup:
            return "popup";
        case Screen::Confirm:
            return "confirm";
        case Screen::Notice:
            return "notice";
        case Screen::Toggle:
            return "toggle";
        case Screen::Progress:
            return "progress";
        case Screen::SafeArea:
            return "safearea";
    }
    return "";
}

std::optional<GalleryScene::Screen> GalleryScene::FromName(std::string_view name) {
    for (Screen screen : AllScreens) {
        if (name == NameOf(screen)) return screen;
    }
    return std::nullopt;
}

Handle<GameObject> GalleryScene::screenRoot(Screen screen) const {
    const auto index = static_cast<size_t>(screen);
    if (!screens || index >= screens->CanvasGroups.size() || !screens->CanvasGroups[index]) return {};
    return screens->CanvasGroups[index]->gameObject();
}

GalleryScene& GalleryScene::Build(Runtime& runtime) {
    RegisterTemplates(runtime.Resources());
    Scene& scene = runtime.Scene();
    auto build = scene.BeginBuild();

    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>().backgroundColor = GalleryArt::Background;
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    auto& canvasObject = scene.CreateObject("Canvas");
    canvasObject.SetTag("MainCanvas");
    canvasObject.AddComponent<Canvas>();
    auto& gallery = canvasObject.AddComponent<GalleryScene>();
    Handle<GalleryScene> self = gallery;

    auto& safeRoot = Stretched(canvasObject, "SafeArea");
    safeRoot.gameObject().AddComponent<OrvoFramework::UI::SafeAreaBehavior>();
    GameObject& safe = safeRoot.gameObject();

    auto& titleNode = Node(safe, "Title", {0, 0}, {0, 120});
    titleNode.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -170}, {0, 120});
    gallery.title = Label(titleNode.gameObject(), "", 56, Color::White());

    // One alpha group per screen, switched like the game switches its screens.
    auto& holder = Stretched(safe, "Screens");
    auto& switcher = holder.gameObject().AddComponent<OrvoFramework::UI::ShowHideCanvasGroup>();
    gallery.screens = switcher;
    for (Screen screen : AllScreens) {
        auto& root = Stretched(holder.gameObject(), std::string("Screen ") + NameOf(screen));
        switcher.CanvasGroups.push_back(root.gameObject().AddComponent<CanvasGroup>());
    }
    auto screenObject = [&](Screen s) -> GameObject& { return *gallery.screenRoot(s); };

    // Panel: a UIPanel that fades in and out.
    {
        GameObject& root = screenObject(Screen::Panel);
        auto& panelRect = Node(root, "DemoPanel", {0, 150}, {760, 700});
        panelRect.gameObject().AddComponent<Image>().sprite =
            GalleryArt::RoundedBox(GalleryArt::Card, 760, 700, 40);
        panelRect.gameObject().AddComponent<CanvasGroup>();
        auto& fader = panelRect.gameObject().AddComponent<OrvoUI::Animations::AnimFadeCanvasGroup>();
        fader.fadeInDuration = fader.fadeOutDuration = 0.3f;
        auto& panel = panelRect.gameObject().AddComponent<UIPanel>();
        panel.AnimFadeCanvasGroup = fader;
        panel.initialVisible = true;
        Label(panelRect.gameObject(), "UIPanel\nfades in and out", 52, GalleryArt::Ink);
        gallery.demoPanel = panel;
        MakeButton(root, "Fade", {0, -400}, {420, 130}, GalleryArt::Bar, [self] {
            if (self) self->FadePanel();
        });
    }
    // Popup: a panel of 100 elements, and a popup with a dimmed background over it.
    {
        GameObject& root = screenObject(Screen::Popup);
        auto& grid = Node(root, "HeavyPanel", {0, 150}, {900, 900});
        grid.gameObject().AddComponent<Image>().color = Color::FromBytes(60, 70, 90);
        for (int i = 0; i < HeavyPanelElements; ++i) {
            const float x = -405.0f + 90.0f * static_cast<float>(i % 10);
            const float y = 405.0f - 90.0f * static_cast<float>(i / 10);
            auto& cell = Node(grid.gameObject(), "Cell", {x, y}, {80, 80});
            const auto shade = static_cast<uint8_t>(120 + (i * 37) % 120);
            Filled(cell, Color::FromBytes(shade, static_cast<uint8_t>(200 - shade / 2), 150)).raycastTarget =
                false;
        }
        gallery.heavyPanel = grid;
        auto& opener = root.AddComponent<OrvoFramework::UI::PopupOpener>();
        opener.PrefabPopup = DimPopupPath;
        opener.popupParent = canvasObject.transform();
        gallery.popupOpener = opener;
        MakeButton(root, "Open popup", {0, -470}, {480, 130}, GalleryArt::Bar, [self] {
            if (self) self->OpenPopup();
        });
    }
    // Confirm: a question whose answer shows in a label.
    {
        GameObject& root = screenObject(Screen::Confirm);
        gallery.answerLabel = Label(Node(root, "Answer", {0, 200}, {900, 120}).gameObject(), "No answer yet",
                                    48, Color::White());
        auto& opener = root.AddComponent<OrvoFramework::UI::PopupOpener>();
        opener.PrefabPopup = ConfirmPopupPath;
        opener.popupParent = canvasObject.transform();
        gallery.confirmOpener = opener;
        MakeButton(root, "Ask", {0, -100}, {420, 130}, GalleryArt::Bar, [self] {
            if (self) self->AskConfirm();
        });
    }
    // Notice: a bubble message that rises and goes away.
    {
        GameObject& root = screenObject(Screen::Notice);
        gallery.noticeHolder = Node(root, "Notices", {0, 0}, {1000, 1000}).gameObject();
        MakeButton(root, "Notify", {0, -400}, {420, 130}, GalleryArt::Bar, [self] {
            if (self) self->Notify();
        });
    }
    // Toggle: a two-state button and what it says.
    {
        GameObject& root = screenObject(Screen::Toggle);
        auto& rect = Node(root, "Sound", {0, 100}, {240, 120});
        auto& image = rect.gameObject().AddComponent<Image>();
        rect.gameObject().AddComponent<Button>();
        auto& toggle = rect.gameObject().AddComponent<OrvoFramework::UI::ToggleButton>();
        toggle.spriteOn = GalleryArt::Switch(true);
        toggle.spriteOff = GalleryArt::Switch(false);
        toggle.Image = image;
        toggle.isOn = true;
        gallery.toggle = toggle;
        gallery.toggleLabel =
            Label(Node(root, "State", {0, 300}, {800, 100}).gameObject(), "Sound: on", 52, Color::White());
        toggle.OnStateChanged.AddListener([self](bool on) {
            if (self && self->toggleLabel) self->toggleLabel->SetText(on ? "Sound: on" : "Sound: off");
        });
    }
    // Progress: built when the screen is shown, so that it starts when it can be seen.
    {
        GameObject& root = screenObject(Screen::Progress);
        gallery.progressHolder = Stretched(root, "ProgressHolder").gameObject();
        MakeButton(root, "Restart", {0, -400}, {420, 130}, GalleryArt::Bar, [self] {
            if (self) self->RestartProgress();
        });
    }
    // Safe area: a header and a footer on the edges of the fitted root.
    {
        GameObject& root = screenObject(Screen::SafeArea);
        auto& headerRect = Node(root, "Header", {}, {});
        headerRect.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 140});
        Filled(headerRect, GalleryArt::Green);
        Label(headerRect.gameObject(), "Header: top of the safe area", 40, Color::White());
        auto& footerRect = Node(root, "Footer", {}, {});
        footerRect.Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 140});
        Filled(footerRect, GalleryArt::Accent);
        Label(footerRect.gameObject(), "Footer: bottom of the safe area", 40, Color::White());
        gallery.header = headerRect;
        gallery.footer = footerRect;
    }

    // The row of screen buttons, above the footer's place.
    auto& nav = Node(safe, "Navigation", {}, {});
    nav.Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 170}, {-40, 110});
    auto& row = nav.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.spacing = 8;
    for (Screen screen : AllScreens) {
        auto& button =
            MakeButton(nav.gameObject(), NameOf(screen), {}, {140, 110}, GalleryArt::Bar, [self, screen] {
                if (self) self->Show(screen);
            });
        button.gameObject().GetComponentInChildren<Text>()->fontSize = 30;
    }
    gallery.Show(Screen::Panel);
    return gallery;
}

void GalleryScene::Show(Screen screen) {
    current = screen;
    for (size_t i = 0; i < screens->CanvasGroups.size(); ++i) {
        if (CanvasGroup* group = screens->CanvasGroups[i].Get())
            OrvoFramework::UI::CommonUIUtils::SetVisibility(*group, i == static_cast<size_t>(screen));
    }
    if (title) title->SetText(std::string("Framework gallery: ") + NameOf(screen));
    if (screen == Screen::Progress && !progress) RestartProgress();
}

void GalleryScene::FadePanel() {
    if (!demoPanel) return;
    demoPanel->visible ? demoPanel->Hide() : demoPanel->Show();
}

GameObject* GalleryScene::OpenPopup() {
    return popupOpener ? popupOpener->Open() : nullptr;
}

GameObject* GalleryScene::AskConfirm() {
    GameObject* opened = confirmOpener ? confirmOpener->Open() : nullptr;
    auto* popup = opened ? opened->GetComponent<OrvoFramework::UI::PopupConfirm>() : nullptr;
    if (popup == nullptr) return opened;
    popup->SetTitle("Start a new game?");
    popup->SetMessage("The game in progress will be lost.");
    popup->UseButtonPositiveGreen();
    Handle<OrvoFramework::UI::PopupConfirm> asked = *popup;
    Handle<Text> answer = answerLabel;
    popup->OnBtnYesClickEvent.AddListener([asked, answer] {
        if (answer) answer->SetText("Answer: yes");
        if (asked) asked->Hide();
    });
    popup->OnBtnNoClickEvent.AddListener([answer] {
        if (answer) answer->SetText("Answer: no");
    });
    return opened;
}

void GalleryScene::Notify() {
    if (!noticeHolder) return;
    GameObject* note = Resources::Instantiate(NotificationPath, &noticeHolder->transform());
    if (note == nullptr) return;
    note->GetComponent<OrvoFramework::UI::PopupNotification>()->SetMessage("Game saved");
    OrvoUI::Animations::Animations::AnimBubbleMessage(*note->GetComponent<RectTransform>(), 1.0f);
}

void GalleryScene::RestartProgress() {
    if (!progressHolder) return;
    if (progress) scene().Destroy(progress->gameObject());
    progress = BuildLoadingScreen(*progressHolder, progressLabel);
    // Queued once the screen exists: its creation step starts from an empty queue.
    progress->SetRandomSeed(2024);
    progress->QueueProgressToApproxLowerThird();
    progress->QueueProgressToApproxMiddle();
    progress->QueueProgressToApproxHigherThird();
    progress->QueueProgressToEnd();
}

OrvoFramework::UI::ScreenLoadingDeterminate* GalleryScene::BuildLoadingScreen(GameObject& holder,
                                                                              Handle<Text>& percentLabel) {
    auto build = holder.scene().BeginBuild();
    auto& panelRect = Node(holder, "LoadingPanel", {0, 150}, {860, 500});
    GameObject& panelObject = panelRect.gameObject();
    panelObject.AddComponent<Image>().sprite = GalleryArt::RoundedBox(GalleryArt::Card, 860, 500, 40);
    panelObject.AddComponent<CanvasGroup>();
    auto& fader = panelObject.AddComponent<OrvoUI::Animations::AnimFadeCanvasGroup>();
    fader.fadeInDuration = fader.fadeOutDuration = 0.25f;
    auto& panel = panelObject.AddComponent<UIPanel>();
    panel.AnimFadeCanvasGroup = fader;

    auto& track = Node(panelObject, "Bar", {0, -40}, {700, 60});
    Filled(track, Color::FromBytes(200, 190, 170));
    auto& slider = track.gameObject().AddComponent<Slider>();
    slider.transition = Selectable::Transition::None;
    slider.interactable = false;
    auto& fill = Node(track.gameObject(), "Fill", {}, {});
    fill.Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {});
    Filled(fill, GalleryArt::Bar);
    slider.fillRect = fill;
    auto& bar = panelObject.AddComponent<OrvoFramework::UI::LoadingBar>();
    bar.slider = slider;
    bar.stepDuration = 0.3f;

    auto& percent = panelObject.AddComponent<OrvoFramework::UI::SimpleTextProgress>();
    percent.PrefixText = "Loading ";
    percent.TxtProgress =
        Label(Node(panelObject, "Percent", {0, 100}, {700, 100}).gameObject(), "", 52, GalleryArt::Ink);
    Handle<OrvoFramework::UI::SimpleTextProgress> percentHandle = percent;
    bar.OnProgressUpdated.AddListener([percentHandle](float p) {
        if (percentHandle) percentHandle->SetProgress(p);
    });
    percentLabel = percent.TxtProgress;

    auto& screen = panelObject.AddComponent<OrvoFramework::UI::ScreenLoadingDeterminate>();
    screen.MenuPanel = panel;
    screen.LoadingBar = bar;
    return &screen;
}
