#pragma once

#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"

namespace OrvoFramework::UI {

// A short message that starts transparent; its user shows it (Animations::AnimBubbleMessage).
class PopupNotification : public Platform::Component {
  public:
    Platform::Handle<Platform::UI::Text> txtMessage;
    Platform::Handle<Platform::UI::CanvasGroup> CanvasGroup;

    void SetMessage(const std::string& message);

  protected:
    void Awake() override;
};

}  // namespace OrvoFramework::UI
