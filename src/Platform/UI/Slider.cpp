#include "Platform/UI/Slider.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float next = Clamp(v);
    if (next == current) {
        return;
    }
    current = next;
    UpdateVisuals();
    onValueChanged.Invoke(current);
}

void Slider::SetValueWithoutNotify(float v) {
    current = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) {
        return 0.0f;
    }
    return std::clamp((current - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) {
        return;
    }
    Rect r = rt->ScreenRect();
    if (r.width <= 0) {
        return;
    }
    SetNormalizedValue((screenPoint.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) {
        SetFromPointer(eventData.position);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) {
        SetFromPointer(eventData.position);
    }
}

void Slider::Update() {
    Selectable::Update();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchorMin({0, fill->anchorMin().y});
        fill->SetAnchorMax({t, fill->anchorMax().y});
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchorMin({t, handle->anchorMin().y});
        handle->SetAnchorMax({t, handle->anchorMax().y});
    }
}

}  // namespace Platform::UI
