#pragma once

#include <memory>

#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"

namespace OrvoFramework::UI {

// A button with two states, each shown by its own sprite (as the image's override sprite). A click
// flips the state and raises OnStateChanged; InitState sets it quietly.
class ToggleButton : public Platform::Component {
  public:
    Platform::Handle<Platform::UI::Image> Image;
    Platform::Handle<Platform::UI::Button> Button;
    std::shared_ptr<Platform::Sprite> spriteOff;
    std::shared_ptr<Platform::Sprite> spriteOn;
    bool isOn = false;
    BoolEvent OnStateChanged;

    void InitState(bool isOn);
    void SetState(bool isOn);
    void OnBtnClicked();

  protected:
    void Awake() override;

  private:
    void UpdateImage();
};

}  // namespace OrvoFramework::UI
