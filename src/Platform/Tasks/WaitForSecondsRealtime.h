#pragma once

#include "Platform/Core/FrameClock.h"
#include "Platform/Tasks/WaitAwaiter.h"

namespace Platform {

// A wait of some seconds of real time; the time scale does not touch it.
class WaitForSecondsRealtime {
  public:
    constexpr explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}

    float Seconds() const { return seconds; }

    auto operator co_await() const {
        const int64_t length = FrameClock::ToTicks(seconds);
        return MakeWaitAwaiter([length](const FrameClock& clock) {
            return WaitCondition::UntilRealTicks(clock.RealTicks() + length);
        });
    }

  private:
    float seconds;
};

}  // namespace Platform
