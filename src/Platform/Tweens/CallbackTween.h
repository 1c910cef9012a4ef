#pragma once

#include "Platform/Tweens/TweenCore.h"

namespace Platform {

// A tween of no length: all it does is complete, which calls its completion callback. Delayed calls
// and the callbacks placed in sequences are made of it.
class CallbackTween : public TweenCore {
  public:
    int64_t LoopTicks() const override { return 0; }

  protected:
    void ApplyAt(int64_t) override {}
};

}  // namespace Platform
