#include "App/ComponentsUI/Buttons/ButtonScaledAnim.h"

#include "Platform/Core/GameObject.h"

namespace App::UI {

const int ButtonScaledAnim::ToNormal = Platform::Animator::StringToHash("ToNormal");

void ButtonScaledAnim::Awake() {
    animator = GetComponent<Platform::Animator>();
    button = GetComponent<Platform::UI::Button>();
    audioSource = GetComponent<Platform::AudioSource>();
    if (button) {
        button->onClick.AddListener(*this, &ButtonScaledAnim::OnButtonBeginPress);
    }
}

void ButtonScaledAnim::OnButtonBeginPress() {
    if (audioSource) {
        audioSource->Play();
    }
    if (!animator) {
        // Without a press animation nothing would ever call back: act at once.
        OnButtonAnimDone();
        return;
    }
    animator->Play(PRESS_STATE);
}

void ButtonScaledAnim::OnButtonAnimDone() {
    if (animator) {
        animator->SetTrigger(ToNormal);
    }
    OnPressed.Invoke();
}

}  // namespace App::UI
