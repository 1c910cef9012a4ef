#include "App/ComponentsUI/Buttons/ButtonSpriteSwap.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Tasks/WaitForSeconds.h"

namespace App::UI {

void ButtonSpriteSwap::Awake() {
    mButton = GetComponent<Platform::UI::Button>();
    audioSource = GetComponent<Platform::AudioSource>();
    if (mButton) {
        mButton->onClick.AddListener(*this, &ButtonSpriteSwap::OnButtonBeginPress);
    }
}

void ButtonSpriteSwap::OnButtonBeginPress() {
    if (audioSource) {
        audioSource->Play();
    }
    StartCoroutine(TriggerButtonEvent());
}

Platform::Task ButtonSpriteSwap::TriggerButtonEvent() {
    co_await Platform::WaitForSeconds{PRESS_DELAY_SECS};
    OnPressed.Invoke();
}

}  // namespace App::UI
