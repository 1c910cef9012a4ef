#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "Platform/Tweens/TweenCore.h"

namespace Platform {

class FrameClock;

// Plays the runtime's tweens once per frame, after the components' Update. A tween counts time from
// the frame it was created in, on game time unless it was told to use real time, and stops for good
// when its target is destroyed.
class TweenManager {
  public:
    explicit TweenManager(const FrameClock& clock) : clock(clock) {}

    void Add(std::shared_ptr<TweenCore> tween);
    void Update();
    // Kills (without completing) every running tween of that target.
    size_t KillTweensOf(const std::weak_ptr<const void>& target);
    void KillAll();
    size_t ActiveCount() const;
    // True when the next frame moves a tween on: one runs (or waits out its delay) on real time, or
    // on game time while the time scale is above 0. Paused tweens and game-time tweens frozen at time
    // scale 0 wait for something else to change.
    bool NeedsNextFrame() const;
    const FrameClock& Clock() const { return clock; }

  private:
    const FrameClock& clock;
    std::vector<std::shared_ptr<TweenCore>> tweens;
};

}  // namespace Platform
