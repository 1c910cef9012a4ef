#include "OrvoFramework/UI/Components/Popups/PopupNotification.h"

#include "Platform/Core/GameObject.h"

namespace OrvoFramework::UI {

void PopupNotification::Awake() {
    Platform::UI::CanvasGroup* group = GetComponent<Platform::UI::CanvasGroup>();
    if (group == nullptr) group = &gameObject().AddComponent<Platform::UI::CanvasGroup>();
    CanvasGroup = *group;
    group->alpha = 0.0f;
}

void PopupNotification::SetMessage(const std::string& message) {
    if (txtMessage) txtMessage->SetText(message);
}

}  // namespace OrvoFramework::UI
