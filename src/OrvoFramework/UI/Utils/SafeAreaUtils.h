#pragma once

namespace OrvoFramework::UI {

// How far the platform's safe area lies from each screen edge, in pixels (y grows upward).
class SafeAreaUtils {
  public:
    static bool HasSafeAreaX();
    static bool HasSafeAreaY();
    static float SafeAreaDistanceTop();
    static float SafeAreaDistanceBottom();
    static float SafeAreaDistanceLeft();
    static float SafeAreaDistanceRight();
};

}  // namespace OrvoFramework::UI
