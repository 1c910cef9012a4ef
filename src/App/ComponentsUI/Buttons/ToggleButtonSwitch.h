#pragma once

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Handle.h"
#include "Platform/Graphics/Color.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

namespace App::UI {

// The switch's own event type: the new state.
using ToggleChangeEvent = Platform::Event<bool>;

// A two-state switch: a knob that rests against the right edge when on and the left edge when
// off (as phones' switches read), and one caption for each state.
class ToggleButtonSwitch : public Platform::Component {
  public:
    Platform::Handle<Platform::UI::RectTransform> buttonRectTransform;
    Platform::Handle<Platform::GameObject> mTextOn;
    Platform::Handle<Platform::GameObject> mTextOff;
    ToggleChangeEvent OnValueChanged;
    Platform::Handle<Platform::AudioSource> AudioSource;
    bool isOn = false;
    // The track behind the knob, coloured by state (optional).
    Platform::Handle<Platform::UI::Image> trackImage;
    Platform::Color trackColorOn = Platform::Color::White();
    Platform::Color trackColorOff = Platform::Color::White();

    void InitState(bool on);
    // Bound to the switch's button.
    void OnButtonClick();
    void UpdateButtonState();

  protected:
    void Awake() override;
};

}  // namespace App::UI
