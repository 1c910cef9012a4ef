#include "Platform/Clock/ManualWallClock.h"

namespace Platform {

ManualWallClock::ManualWallClock() : ManualWallClock(DateTime::FromParts(2025, 1, 1, 12)) {}

ManualWallClock::ManualWallClock(DateTime localNow, int utcOffsetMinutes)
    : localTicks(localNow.Ticks()), utcOffsetMinutes(utcOffsetMinutes) {}

DateTime ManualWallClock::LocalNow() const {
    return DateTime().AddMicroseconds(localTicks.load(std::memory_order_relaxed));
}

DateTime ManualWallClock::UtcNow() const {
    const int64_t offset = int64_t{utcOffsetMinutes.load(std::memory_order_relaxed)} * 60 * 1'000'000;
    return LocalNow().AddMicroseconds(-offset);
}

void ManualWallClock::SetLocalNow(DateTime localNow) {
    localTicks.store(localNow.Ticks(), std::memory_order_relaxed);
}

void ManualWallClock::SetUtcOffsetMinutes(int minutes) {
    utcOffsetMinutes.store(minutes, std::memory_order_relaxed);
}

void ManualWallClock::AdvanceMicroseconds(int64_t microseconds) {
    SetLocalNow(LocalNow().AddMicroseconds(microseconds));
}

void ManualWallClock::AdvanceSeconds(double seconds) {
    SetLocalNow(LocalNow().AddSeconds(seconds));
}

}  // namespace Platform
