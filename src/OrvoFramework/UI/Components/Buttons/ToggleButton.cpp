#include "OrvoFramework/UI/Components/Buttons/ToggleButton.h"

#include "Platform/Core/GameObject.h"

namespace OrvoFramework::UI {

void ToggleButton::Awake() {
    if (!Image) Image = GetComponent<Platform::UI::Image>();
    if (!Button) Button = GetComponent<Platform::UI::Button>();
    if (Button) Button->onClick.AddListener(*this, &ToggleButton::OnBtnClicked);
    UpdateImage();
}

void ToggleButton::InitState(bool value) {
    isOn = value;
    UpdateImage();
}

void ToggleButton::SetState(bool value) {
    InitState(value);
    OnStateChanged.Invoke(value);
}

void ToggleButton::OnBtnClicked() {
    SetState(!isOn);
}

void ToggleButton::UpdateImage() {
    if (Image) Image->overrideSprite = isOn ? spriteOn : spriteOff;
}

}  // namespace OrvoFramework::UI
