#include "Platform/UI/Button.h"

namespace Platform::UI {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    onClick.Invoke();
}

}  // namespace Platform::UI
