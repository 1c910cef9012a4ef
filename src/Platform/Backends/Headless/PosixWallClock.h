#pragma once

#include "Platform/Clock/WallClock.h"

namespace Platform {

// The device's own clock and time zone (the TZ variable, else the system's zone).
class PosixWallClock : public WallClock {
  public:
    DateTime LocalNow() const override;
    DateTime UtcNow() const override;
};

}  // namespace Platform
