#include "Platform/UI/Toggle.h"

namespace Platform::UI {

void Toggle::SetIsOn(bool value) {
    if (value == on) {
        return;
    }
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    on = value;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    SetIsOn(!on);
}

void Toggle::Update() {
    Selectable::Update();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) {
        g->SetEnabled(on);
    }
}

}  // namespace Platform::UI
