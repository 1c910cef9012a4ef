#include "App/ComponentsUI/Popups/AnimPopup.h"

#include "Platform/Core/GameObject.h"

namespace App::UI {

void AnimPopup::Show() {
    Play(SHOW_STATE);
}

void AnimPopup::Hide() {
    Play(HIDE_STATE);
}

void AnimPopup::OnShown() {
    OnPopupShownListener.Invoke();
}

void AnimPopup::OnHide() {
    OnPopupHideListener.Invoke();
}

void AnimPopup::Play(const char* state) {
    if (auto* animator = GetComponent<Platform::Animator>()) {
        animator->Play(state);
    }
}

}  // namespace App::UI
