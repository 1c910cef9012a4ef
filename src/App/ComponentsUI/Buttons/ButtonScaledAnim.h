#pragma once

#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/UI/Button.h"

namespace App::UI {

// A button that acts once its "Press" animation has played: the click starts the animation (and
// the click sound), the animation's end sends the animator back to normal and raises OnPressed.
class ButtonScaledAnim : public Platform::Component {
  public:
    static const int ToNormal;
    static constexpr const char* PRESS_STATE = "Press";

    Platform::Handle<Platform::Animator> animator;
    Platform::Handle<Platform::UI::Button> button;
    Platform::Handle<Platform::AudioSource> audioSource;
    OrvoFramework::VoidEvent OnPressed;

    // Called by the press animation when it ends.
    void OnButtonAnimDone();

  protected:
    void Awake() override;

  private:
    void OnButtonBeginPress();
};

}  // namespace App::UI
