#pragma once

namespace OrvoFramework {

// Freezes the game's time (time scale 0: game-time waits and tweens stand still; real-time ones
// and the UI go on) and lets it run again.
class TimeUtils {
  public:
    static void FreezeTime();
    static void UnfreezeTime();
};

}  // namespace OrvoFramework
