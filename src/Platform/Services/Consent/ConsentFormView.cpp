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

float PixelRatio() {
    return std::max(Screen::dpi() / 160.0f, 0.01f);
}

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
    view.consentButton = consent;
    view.refuseButton = refuse;
    view.manageButton = manage;
    consent.onClick.AddListener(view, [&view] { view.Choose(true); });
    refuse.onClick.AddListener(view, [&view] { view.Choose(false); });
    manage.onClick.AddListener(view, [&view] { view.ManageOptions(); });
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

void ConsentFormView::Choose(bool granted) {
    if (answered) return;
    answered = true;
    if (onChoice) onChoice(granted);
}

void ConsentFormView::ManageOptions() {
    if (!answered) ShowPage(Page::Options);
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
    Layout();
}

void ConsentFormView::Update() {
    Layout();
}

void ConsentFormView::Layout() {
    const Rect safe = Screen::safeArea();
    const float ratio = PixelRatio();
    const float width = std::round(std::min(safe.width - 32.0f * ratio, 340.0f * ratio));
    const float buttonHeight = std::round(44.0f * ratio);
    const float gap = std::round(10.0f * ratio);
    const float titleHeight = std::round(40.0f * ratio);
    const float bodyHeight = std::round(130.0f * ratio);
    const int buttons = page == Page::Consent ? 3 : 2;
    const float height =
        gap * 2 + titleHeight + bodyHeight + static_cast<float>(buttons) * (buttonHeight + gap);
    const float x = std::round(safe.x + (safe.width - width) / 2);
    const float y = std::round(safe.y + (safe.height - height) / 2);
    if (GameObject* panelObject = panel.Get()) TestAdCreative::Place(*panelObject, x, y, width, height);
    // Children are placed in the panel's own rectangle (its lower-left corner is the origin).
    float top = height - gap;
    if (title) {
        title->fontSize = static_cast<int>(22.0f * ratio);
        TestAdCreative::Place(title->gameObject(), 0, top - titleHeight, width, titleHeight);
    }
    top -= titleHeight;
    if (body) {
        body->fontSize = static_cast<int>(14.0f * ratio);
        TestAdCreative::Place(body->gameObject(), gap, top - bodyHeight, width - 2 * gap, bodyHeight);
    }
    top -= bodyHeight;
    for (UI::Button* button : {consentButton.Get(), refuseButton.Get(), ManageOptionsButton()}) {
        if (button == nullptr) continue;
        TestAdCreative::Place(button->gameObject(), gap * 2, top - buttonHeight, width - 4 * gap,
                              buttonHeight);
        if (auto* label = button->gameObject().GetComponentInChildren<UI::Text>()) {
            label->fontSize = static_cast<int>(16.0f * ratio);
        }
        top -= buttonHeight + gap;
    }
}

}  // namespace Platform::Consent
