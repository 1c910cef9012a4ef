#pragma once

namespace Platform {

// How the screen is held. AutoRotation is a request ("follow the device"), never a reading;
// Landscape is LandscapeLeft, the way a phone held landscape reads by default.
enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
    Landscape = LandscapeLeft,
};

}  // namespace Platform
