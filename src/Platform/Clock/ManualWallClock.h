#pragma once

#include <atomic>
#include <cstdint>

#include "Platform/Clock/WallClock.h"

namespace Platform {

// A wall clock that only moves when told: tests set the local date and time, and the headless host
// moves it on by each frame's real time, so "ten minutes later" is AdvanceSeconds(600).
class ManualWallClock : public WallClock {
  public:
    // Starts at 2025-01-01 12:00:00 local time, UTC+0.
    ManualWallClock();
    explicit ManualWallClock(DateTime localNow, int utcOffsetMinutes = 0);

    DateTime LocalNow() const override;
    DateTime UtcNow() const override;

    void SetLocalNow(DateTime localNow);
    void SetUtcOffsetMinutes(int minutes);
    void AdvanceMicroseconds(int64_t microseconds);
    void AdvanceSeconds(double seconds);

  private:
    std::atomic<int64_t> localTicks;
    std::atomic<int> utcOffsetMinutes;
};

}  // namespace Platform
