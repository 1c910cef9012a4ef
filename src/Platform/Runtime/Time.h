#pragma once

#include <cstdint>

namespace Platform {

// The current runtime's clock, for game code: game time runs at the time scale, real time does not.
class Time {
  public:
    static double GameTime();
    static double RealTime();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static int64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
};

}  // namespace Platform
