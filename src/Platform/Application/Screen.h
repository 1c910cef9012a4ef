#pragma once

#include "Platform/Application/ScreenOrientation.h"
#include "Platform/Core/Rect.h"

namespace Platform {

// The current runtime's screen, for game code.
class Screen {
  public:
    static int width();
    static int height();
    static Rect safeArea();
    static ScreenOrientation orientation();
    // Pixels per inch (160 at one pixel per point).
    static float dpi();
};

}  // namespace Platform
