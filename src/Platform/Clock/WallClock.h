#pragma once

#include "Platform/Clock/DateTime.h"

namespace Platform {

// Where "now" comes from: the device's clock in a real host, a settable one in tests. Reads may
// come from any thread.
class WallClock {
  public:
    virtual ~WallClock() = default;

    virtual DateTime LocalNow() const = 0;
    virtual DateTime UtcNow() const = 0;
};

}  // namespace Platform
