#pragma once

#include "Platform/Core/FrameClock.h"
#include "Platform/Tasks/WaitAwaiter.h"

namespace Platform {

// A wait of some seconds of game time. It stands still while the time scale is 0. The object is
// a reusable value: each co_await starts a fresh wait of the same length.
class WaitForSeconds {
  public:
    constexpr explicit WaitForSeconds(float seconds) : seconds(seconds) {}

    float Seconds() const { return seconds; }

    auto operator co_await() const {
        const int64_t length = FrameClock::ToTicks(seconds);
        return MakeWaitAwaiter([length](const FrameClock& clock) {
            return WaitCondition::UntilGameTicks(clock.GameTicks() + length);
        });
    }

  private:
    float seconds;
};

}  // namespace Platform
