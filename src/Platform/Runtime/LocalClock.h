#pragma once

#include "Platform/Clock/DateTime.h"

namespace Platform {

// The current runtime's wall clock: the local date and time now, as game code compares it with a
// stored one. Tests set it through the headless host (HeadlessHost::SetLocalNow).
class LocalClock {
  public:
    static DateTime Now();
    static DateTime UtcNow();
};

}  // namespace Platform
