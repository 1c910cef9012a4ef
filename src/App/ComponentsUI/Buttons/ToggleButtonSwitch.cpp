#include "App/ComponentsUI/Buttons/ToggleButtonSwitch.h"

namespace App::UI {

void ToggleButtonSwitch::Awake() {
    AudioSource = GetComponent<Platform::AudioSource>();
}

void ToggleButtonSwitch::InitState(bool on) {
    isOn = on;
    UpdateButtonState();
}

void ToggleButtonSwitch::OnButtonClick() {
    isOn = !isOn;
    OnValueChanged.Invoke(isOn);
    UpdateButtonState();
    if (AudioSource) {
        AudioSource->Play();
    }
}

void ToggleButtonSwitch::UpdateButtonState() {
    if (buttonRectTransform) {
        // The common reading of a switch: the knob to the right, over the coloured track, is on.
        const Platform::Vector2 edge{isOn ? 1.0f : 0.0f, 0.5f};
        buttonRectTransform->SetAnchorMin(edge);
        buttonRectTransform->SetAnchorMax(edge);
        buttonRectTransform->SetPivot(edge);
        buttonRectTransform->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (mTextOn) {
        mTextOn->SetActive(isOn);
    }
    if (mTextOff) {
        mTextOff->SetActive(!isOn);
    }
    if (trackImage) {
        trackImage->color = isOn ? trackColorOn : trackColorOff;
    }
}

}  // namespace App::UI
