#pragma once

#include "Platform/UI/LayoutGroup.h"

namespace Platform::UI {

// Children side by side, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
  public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace Platform::UI
