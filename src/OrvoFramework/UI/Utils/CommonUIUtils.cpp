#include "OrvoFramework/UI/Utils/CommonUIUtils.h"

#include "Platform/UI/CanvasGroup.h"

namespace OrvoFramework::UI {

void CommonUIUtils::SetVisibility(Platform::UI::CanvasGroup& canvasGroup, bool visibility) {
    canvasGroup.interactable = visibility;
    canvasGroup.blocksRaycasts = visibility;
    canvasGroup.alpha = visibility ? 1.0f : 0.0f;
}

}  // namespace OrvoFramework::UI
