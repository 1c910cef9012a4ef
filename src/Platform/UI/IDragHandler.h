#pragma once

#include "Platform/UI/PointerEventData.h"

namespace Platform::UI {

// Implemented by a UI component that follows the pointer while it is held after a press on it.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace Platform::UI
