#include "OrvoFramework/UI/Components/Popups/BaseAlphaPopup.h"

#include "Platform/Core/GameObject.h"

namespace OrvoFramework::UI {

void BaseAlphaPopup::Awake() {
    if (!popupCanvasGroup) popupCanvasGroup = GetComponent<Platform::UI::CanvasGroup>();
    UpdateContent(false);
}

void BaseAlphaPopup::Show() {
    UpdateContent(true);
    OnPopupShown.Invoke();
}

void BaseAlphaPopup::Hide() {
    UpdateContent(false);
    AbstractPopup::Hide();
}

void BaseAlphaPopup::UpdateContent(bool visible) {
    Platform::UI::CanvasGroup* group = popupCanvasGroup.Get();
    if (group == nullptr) return;
    group->alpha = visible ? 1.0f : 0.0f;
    group->interactable = visible;
    group->blocksRaycasts = visible;
}

}  // namespace OrvoFramework::UI
