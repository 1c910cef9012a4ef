#pragma once

#include "Platform/UI/PointerEventData.h"

namespace Platform::UI {

// Implemented by a UI component that wants pointer-up events on its node or its children.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace Platform::UI
