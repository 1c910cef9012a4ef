#pragma once

#include "Platform/Core/Event.h"
#include "Platform/UI/IDragHandler.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Selectable.h"

namespace Platform::UI {

// A horizontal value control, left to right: the fill rectangle's right anchor and the handle's
// anchors follow the value; pressing or dragging on the slider sets the value under the pointer.
class Slider : public Selectable, public IDragHandler {
  public:
    Event<float> onValueChanged;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;

    float value() const { return current; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

  protected:
    void Update() override;

  private:
    float Clamp(float v) const;
    void SetFromPointer(Vector2 screenPoint);
    void UpdateVisuals();

    float current = 0.0f;
};

}  // namespace Platform::UI
