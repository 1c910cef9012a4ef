#pragma once

#include "Platform/Application/ScreenOrientation.h"
#include "Platform/Core/Rect.h"

namespace Platform {

// The screen in pixels, and the part of it not covered by notches and rounded corners. The host
// keeps it current (the headless host: whatever the test sets; a phone-sized portrait screen by
// default).
struct ScreenState {
    int width = 1080;
    int height = 1920;
    Rect safeArea{0, 0, 1080, 1920};
    ScreenOrientation orientation = ScreenOrientation::Portrait;

    // A new size with the whole screen safe.
    void Resize(int newWidth, int newHeight);
};

}  // namespace Platform
