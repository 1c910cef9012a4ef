#include "Platform/Core/FrameClock.h"

namespace Platform {

void FrameClock::Advance(int64_t elapsedTicks) {
    if (elapsedTicks < 0) elapsedTicks = 0;
    ++frameCount;
    unscaledDeltaTicks = elapsedTicks;
    deltaTicks =
        timeScale == 1.0f ? elapsedTicks : std::llround(static_cast<double>(elapsedTicks) * timeScale);
    realTicks += unscaledDeltaTicks;
    gameTicks += deltaTicks;
}

}  // namespace Platform
