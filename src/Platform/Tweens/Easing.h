#pragma once

#include "Platform/Tweens/Ease.h"

namespace Platform {

class Easing {
  public:
    static constexpr Ease Default = Ease::OutQuad;

    // The eased progress for progress t in [0, 1]; every curve gives 0 at 0 and 1 at 1 (back and
    // elastic overshoot in between).
    static float Evaluate(Ease ease, float t);
};

}  // namespace Platform
