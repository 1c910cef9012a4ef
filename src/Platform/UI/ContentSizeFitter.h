#pragma once

#include "Platform/Core/Component.h"

namespace Platform::UI {

// Sizes its own node to its content on each axis it fits: the minimum or the preferred size of
// its layout group (children plus padding) or of its text or image.
class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace Platform::UI
