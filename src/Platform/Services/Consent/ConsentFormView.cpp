#include "Platform/Services/Consent/ConsentFormView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Application/Screen.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Services/Ads/TestAdCreative.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace Platform::Consent {

namespace {

using Ads::TestAdCreative;

constexpr Color PanelColor = Color::FromBytes(255, 255, 255);
constexpr Color InkColor = Color::FromBytes(33, 33, 33);
constexpr Color PrimaryColor = Color::FromBytes(26, 115, 232);
constexpr Color SecondaryColor = Color::FromBytes(232, 234, 237);

// A phone's narrowest screens are about 360 points wide and 640 tall; a window smaller than that in
// points (a desktop window reporting 96 dpi) is read as such a phone, so that the form fills it as
// it would fill the phone rather than shrinking to a corner with 9-pixel text.
constexpr float PHONE_SHORT_SIDE_POINTS = 360.0f;
constexpr float PHONE_LONG_SIDE_POINTS = 640.0f;

// The panel's parts, in points.
constexpr float PANEL_WIDTH = 340.0f;
constexpr float MARGIN = 16.0f;
constexpr float GAP = 10.0f;
constexpr float TITLE_HEIGHT = 40.0f;
constexpr float BODY_HEIGHT = 130.0f;
constexpr float BUTTON_HEIGHT = 44.0f;
constexpr int BUTTONS = 3;  // consent, refuse, and "Manage options" or "Back"
constexpr float PANEL_HEIGHT = GAP * 2 + TITLE_HEIGHT + BODY_HEIGHT + BUTTONS * (BUTTON_HEIGHT + GAP);
constexpr float TITLE_FONT = 22.0f;
constexpr float BODY_FONT = 15.0f;
constexpr float BUTTON_FONT = 16.0f;

UI::Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label, Color fill,
                       Color ink) {
    Scene& scene = parent.scene();
    auto& object = scene.CreateObject(name, parent);
    TestAdCreative::Place(object, 0, 0, 1, 1);
    TestAdCreative::AddImage(object, fill);
    auto& button = object.AddComponent<UI::Button>();
    auto& caption = scene.CreateObject("Label", object);
    caption.AddComponent<UI::RectTransform>().Stretch();
    TestAdCreative::AddLabel(caption, label, 16, ink);
    return button;
}

}  // namespace

ConsentFormView& ConsentFormView::Create(GameObject& object, Page page, std::optional<bool> currentChoice) {
    auto scope = object.scene().BeginBuild();
    Scene& scene = object.scene();
    TestAdCreative::MakePixelCanvas(object, SortingOrder);
    auto& backdrop = scene.CreateObject("Backdrop", object);
    backdrop.AddComponent<UI::RectTransform>().Stretch();
    TestAdCreative::AddImage(backdrop, Color{0.0f, 0.0f, 0.0f, 0.6f});

    auto& panelObject = scene.CreateObject("Panel", object);
    TestAdCreative::Place(panelObject, 0, 0, 1, 1);
    TestAdCreative::AddImage(panelObject, PanelColor);
    auto& titleObject = scene.CreateObject("Title", panelObject);
    TestAdCreative::Place(titleObject, 0, 0, 1, 1);
    auto& titleText = TestAdCreative::AddLabel(titleObject, "", 22, InkColor);
    auto& bodyObject = scene.CreateObject("Body", panelObject);
    TestAdCreative::Place(bodyObject, 0, 0, 1, 1);
    auto& bodyText = TestAdCreative::AddLabel(bodyObject, "", 15, InkColor);

    auto& view = object.AddComponent<ConsentFormView>();
    view.texts = ConsentTexts::Current();
    view.current = currentChoice;
    view.panel = panelObject;
    view.title = titleText;
    view.body = bodyText;
    auto& consent = MakeButton(panelObject, "Consent", view.texts.consent, PrimaryColor, Color::White());
    auto& refuse = MakeButton(panelObject, "DoNotConsent", view.texts.doNotConsent, SecondaryColor, InkColor);
    auto& manage =
        MakeButton(panelObject, "ManageOptions", view.texts.manageOptions, PanelColor, PrimaryColor);
    auto& back = MakeButton(panelObject, "Back", view.texts.back, PanelColor, PrimaryColor);
    view.consentButton = consent;
    view.refuseButton = refuse;
    view.manageButton = manage;
    view.backButton = back;
    consent.onClick.AddListener(view, [&view] { view.Choose(true); });
    refuse.onClick.AddListener(view, [&view] { view.Choose(false); });
    manage.onClick.AddListener(view, [&view] { view.ManageOptions(); });
    back.onClick.AddListener(view, [&view] { view.Back(); });
    view.openedOnConsentPage = page == Page::Consent;
    view.ShowPage(page);
    return view;
}

std::string ConsentFormView::Title() const {
    return title ? title->text() : "";
}

std::string ConsentFormView::Body() const {
    return body ? body->text() : "";
}

UI::Button* ConsentFormView::ManageOptionsButton() const {
    UI::Button* button = manageButton.Get();
    return button != nullptr && button->gameObject().activeSelf() ? button : nullptr;
}

UI::Button* ConsentFormView::BackButton() const {
    UI::Button* button = backButton.Get();
    return button != nullptr && button->gameObject().activeSelf() ? button : nullptr;
}

float ConsentFormView::PixelsPerPoint() {
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    const float asPhone = std::min(std::min(width, height) / PHONE_SHORT_SIDE_POINTS,
                                   std::max(width, height) / PHONE_LONG_SIDE_POINTS);
    const float density = std::max(Screen::dpi() / 160.0f, asPhone);
    // A short screen (a phone held sideways) still shows the whole panel.
    const float fitting = Screen::safeArea().height / (PANEL_HEIGHT + 2 * MARGIN);
    return std::max(std::min(density, fitting), 0.01f);
}

void ConsentFormView::Choose(bool granted) {
    if (answered) return;
    answered = true;
    if (onChoice) onChoice(granted);
}

void ConsentFormView::ManageOptions() {
    if (!answered) ShowPage(Page::Options);
}

void ConsentFormView::Back() {
    if (answered || page != Page::Options) return;
    if (openedOnConsentPage) {
        ShowPage(Page::Consent);
        return;
    }
    answered = true;
    if (onDismiss) onDismiss();
}

void ConsentFormView::ShowPage(Page shown) {
    page = shown;
    if (title) title->SetText(page == Page::Consent ? texts.consentTitle : texts.optionsTitle);
    if (body) {
        std::string text = page == Page::Consent ? texts.consentBody : texts.optionsBody;
        if (page == Page::Options) {
            text += "\n\n";
            text += !current ? texts.currentNone : (*current ? texts.currentGranted : texts.currentRefused);
        }
        body->SetText(text);
    }
    if (manageButton) manageButton->gameObject().SetActive(page == Page::Consent);
    if (backButton) backButton->gameObject().SetActive(page == Page::Options);
    Layout();
}

void ConsentFormView::Update() {
    Layout();
}

void ConsentFormView::Layout() {
    const Rect safe = Screen::safeArea();
    const float ratio = PixelsPerPoint();
    const float width = std::round(std::min(safe.width - 2 * MARGIN * ratio, PANEL_WIDTH * ratio));
    const float buttonHeight = std::round(BUTTON_HEIGHT * ratio);
    const float gap = std::round(GAP * ratio);
    const float titleHeight = std::round(TITLE_HEIGHT * ratio);
    const float bodyHeight = std::round(BODY_HEIGHT * ratio);
    const float height =
        gap * 2 + titleHeight + bodyHeight + static_cast<float>(BUTTONS) * (buttonHeight + gap);
    const float x = std::round(safe.x + (safe.width - width) / 2);
    const float y = std::round(safe.y + (safe.height - height) / 2);
    if (GameObject* panelObject = panel.Get()) TestAdCreative::Place(*panelObject, x, y, width, height);
    // Children are placed in the panel's own rectangle (its lower-left corner is the origin).
    float top = height - gap;
    if (title) {
        title->fontSize = static_cast<int>(TITLE_FONT * ratio);
        TestAdCreative::Place(title->gameObject(), 0, top - titleHeight, width, titleHeight);
    }
    top -= titleHeight;
    if (body) {
        body->fontSize = static_cast<int>(BODY_FONT * ratio);
        TestAdCreative::Place(body->gameObject(), gap, top - bodyHeight, width - 2 * gap, bodyHeight);
    }
    top -= bodyHeight;
    for (UI::Button* button :
         {consentButton.Get(), refuseButton.Get(), ManageOptionsButton(), BackButton()}) {
        if (button == nullptr) continue;
        TestAdCreative::Place(button->gameObject(), gap * 2, top - buttonHeight, width - 4 * gap,
                              buttonHeight);
        if (auto* label = button->gameObject().GetComponentInChildren<UI::Text>()) {
            label->fontSize = static_cast<int>(BUTTON_FONT * ratio);
        }
        top -= buttonHeight + gap;
    }
}

}  // namespace Platform::Consent
