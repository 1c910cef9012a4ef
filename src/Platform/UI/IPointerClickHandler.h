#pragma once

#include "Platform/UI/PointerEventData.h"

namespace Platform::UI {

// Implemented by a UI component that wants pointer-click events on its node or its children.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace Platform::UI
