#include "App/ComponentsUI/Popups/PopupConfirm.h"

#include "Platform/Runtime/Time.h"

namespace App::UI {

void PopupConfirm::Ask(const std::string& title, const std::string& message, const std::string& confirm,
                       const std::string& cancel, bool holdTime) {
    if (txtTitle) txtTitle->SetText(title);
    if (txtMessage) txtMessage->SetText(message);
    if (txtConfirm) txtConfirm->SetText(confirm);
    if (txtCancel) txtCancel->SetText(cancel);
    // At once, not after the show animation: the question is asked about the game as it stands.
    if (holdTime) {
        Platform::Time::SetTimeScale(0.0f);
        timeHeld = true;
    }
    Show();
}

void PopupConfirm::OnBtnConfirmClicked() {
    if (!Answer()) {
        return;
    }
    OnConfirm.Invoke();
}

void PopupConfirm::OnBtnCancelClicked() {
    if (!Answer()) {
        return;
    }
    OnCancel.Invoke();
}

bool PopupConfirm::Answer() {
    if (answered) {
        return false;
    }
    answered = true;
    GiveTimeBack();
    Hide();
    return true;
}

void PopupConfirm::GiveTimeBack() {
    if (timeHeld) {
        Platform::Time::SetTimeScale(1.0f);
        timeHeld = false;
    }
}

void PopupConfirm::OnDestroy() {
    GiveTimeBack();
}

}  // namespace App::UI
