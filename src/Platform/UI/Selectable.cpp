#include "Platform/UI/Selectable.h"

#include "Platform/Core/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

namespace Platform::UI {

void Selectable::Awake() {
    if (!GetComponent<RectTransform>()) {
        gameObject().AddComponent<RectTransform>();
    }
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::IsInteractable(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    pressed = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed = false;
    ApplyState();
}

void Selectable::Update() {
    ApplyState();
}

void Selectable::OnDisable() {
    pressed = false;
    ApplyState();
}

void Selectable::ApplyState() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) {
        return;
    }
    bool usable = IsInteractable();
    bool down = pressed && usable;
    if (transition == Transition::ColorTint) {
        graphic->tint = !usable ? colors.disabledColor : (down ? colors.pressedColor : colors.normalColor);
        return;
    }
    if (transition != Transition::SpriteSwap) {
        return;
    }
    auto* image = dynamic_cast<Image*>(graphic);
    if (!image) {
        return;
    }
    if (!usable && spriteState.disabledSprite) {
        image->overrideSprite = spriteState.disabledSprite;
    } else if (down && spriteState.pressedSprite) {
        image->overrideSprite = spriteState.pressedSprite;
    } else {
        image->overrideSprite = nullptr;
    }
}

}  // namespace Platform::UI
