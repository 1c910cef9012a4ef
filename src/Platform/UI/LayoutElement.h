#pragma once

#include "Platform/Core/Component.h"

namespace Platform::UI {

// Overrides the sizes a node reports to layout groups and fitters; a negative value leaves that
// size to the node's own content. `ignoreLayout` takes the node out of its parent's layout.
class LayoutElement : public Component {
  public:
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    bool ignoreLayout = false;
};

}  // namespace Platform::UI
