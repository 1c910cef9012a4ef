#pragma once

#include "Platform/UI/PointerEventData.h"

namespace Platform::UI {

// Implemented by a UI component that wants pointer-down events on its node or its children.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace Platform::UI
