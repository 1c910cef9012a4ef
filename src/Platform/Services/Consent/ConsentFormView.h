#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Services/Consent/ConsentTexts.h"

namespace Platform::UI {
class Button;
class Text;
}  // namespace Platform::UI

namespace Platform::Consent {

// A consent form on screen: a dimmed backdrop that takes every touch and a panel with a title, a
// short text and the choices. The consent page offers "Consent", "Do not consent" and "Manage
// options" (which turns it into the options page); the privacy-options page offers the first two,
// shows the choice in force, and "Back": to the consent page when it came from there, otherwise it
// closes the form and keeps the choice. Sizes are in points of a phone's screen: the window is
// taken as a phone at least 360 points wide, so the text stays readable however the host reports
// its density.
class ConsentFormView : public Component {
  public:
    static constexpr int SortingOrder = 32000;
    enum class Page { Consent, Options };

    // The user's answer: true for consent.
    std::function<void(bool)> onChoice;
    // The privacy options were left with "Back", the choice unchanged.
    std::function<void()> onDismiss;

    static ConsentFormView& Create(GameObject& object, Page page, std::optional<bool> currentChoice);

    Page CurrentPage() const { return page; }
    std::string Title() const;
    std::string Body() const;
    UI::Button* ConsentButton() const { return consentButton.Get(); }
    UI::Button* DoNotConsentButton() const { return refuseButton.Get(); }
    // Null on the options page.
    UI::Button* ManageOptionsButton() const;
    // Null on the consent page.
    UI::Button* BackButton() const;
    // Screen pixels per point of the form's layout.
    static float PixelsPerPoint();

    // What a press of each control does.
    void Choose(bool granted);
    void ManageOptions();
    void Back();

  protected:
    void Update() override;

  private:
    void ShowPage(Page shown);
    void Layout();

    ConsentTexts texts;
    Page page = Page::Consent;
    std::optional<bool> current;
    Handle<UI::Text> title;
    Handle<UI::Text> body;
    Handle<UI::Button> consentButton;
    Handle<UI::Button> refuseButton;
    Handle<UI::Button> manageButton;
    Handle<UI::Button> backButton;
    Handle<GameObject> panel;
    bool answered = false;
    bool openedOnConsentPage = false;
};

}  // namespace Platform::Consent
