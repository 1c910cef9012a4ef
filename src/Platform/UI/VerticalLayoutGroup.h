#pragma once

#include "Platform/UI/LayoutGroup.h"

namespace Platform::UI {

// Children one below the other, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
  public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace Platform::UI
