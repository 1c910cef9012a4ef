#pragma once

// The command line of an SDL host that draws off screen, without sound, at a chosen size.

#include "Platform/Backends/Sdl/SdlCommandLine.h"

inline Platform::SdlCommandLine Offscreen(int width, int height) {
    Platform::SdlCommandLine c;
    c.offscreen = true;
    c.audio = false;
    c.width = width;
    c.height = height;
    return c;
}
