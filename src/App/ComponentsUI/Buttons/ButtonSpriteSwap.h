#pragma once

#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/Button.h"

namespace App::UI {

// A button whose pressed sprite is seen before it acts: the click plays the sound and OnPressed
// follows 0.1 s of game time later.
class ButtonSpriteSwap : public Platform::Component {
  public:
    static constexpr float PRESS_DELAY_SECS = 0.1f;

    OrvoFramework::VoidEvent OnPressed;
    Platform::Handle<Platform::UI::Button> mButton;
    Platform::Handle<Platform::AudioSource> audioSource;

  protected:
    void Awake() override;

  private:
    void OnButtonBeginPress();
    Platform::Task TriggerButtonEvent();
};

}  // namespace App::UI
