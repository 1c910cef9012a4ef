#pragma once

#include "Platform/Application/EdgeInsets.h"
#include "Platform/Application/ScreenOrientation.h"
#include "Platform/Core/Rect.h"

namespace Platform {

struct DeviceProfile;

// The screen in pixels, its density, and the part of it not covered by notches, home bars and
// rounded corners. The host keeps it current (the headless host: whatever the test sets; a
// phone-sized portrait screen by default).
struct ScreenState {
    int width = 1080;
    int height = 1920;
    Rect safeArea{0, 0, 1080, 1920};
    // The covered strips, in pixels; safeArea is the screen less these.
    EdgeInsets insets;
    // Pixels per inch, 160 at one pixel per point (the phones' convention).
    float dpi = 160.0f;
    ScreenOrientation orientation = ScreenOrientation::Portrait;

    // A new size; the covered strips stay (a rotation or a window resize does not remove a notch).
    void Resize(int newWidth, int newHeight);
    void SetInsets(const EdgeInsets& covered);
    // The phone's screen as the phone reports it: points times the pixel ratio, its covered
    // strips for that orientation, and its density.
    void Simulate(const DeviceProfile& profile, bool landscape);
};

}  // namespace Platform
