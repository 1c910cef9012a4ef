#pragma once

#include <string>

#include "App/ComponentsUI/Popups/AnimPopup.h"
#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "Platform/Core/Handle.h"
#include "Platform/UI/Text.h"

namespace App::UI {

// A question with two answers ("Leave the game?", Leave / Stay). It holds game time still from the
// moment it opens until it is answered or goes, when it was opened over a game; only the first
// answer acts, and the popup hides itself after it.
class PopupConfirm : public AnimPopup {
  public:
    OrvoFramework::VoidEvent OnConfirm;
    OrvoFramework::VoidEvent OnCancel;

    Platform::Handle<Platform::UI::Text> txtTitle;
    Platform::Handle<Platform::UI::Text> txtMessage;
    Platform::Handle<Platform::UI::Text> txtConfirm;
    Platform::Handle<Platform::UI::Text> txtCancel;

    // The texts, then the show animation; `holdTime` stops game time until the answer.
    void Ask(const std::string& title, const std::string& message, const std::string& confirm,
             const std::string& cancel, bool holdTime);
    void OnBtnConfirmClicked();
    void OnBtnCancelClicked();
    bool IsAnswered() const { return answered; }

  protected:
    void OnDestroy() override;

  private:
    bool Answer();
    void GiveTimeBack();

    bool timeHeld = false;
    bool answered = false;
};

}  // namespace App::UI
