#pragma once

#include <span>
#include <string_view>

#include "Platform/Application/EdgeInsets.h"

namespace Platform {

// A phone the desktop window and the headless host can pretend to be: its screen in points
// (portrait), pixels per point, and the strips its notch, camera and home bar cover in each
// orientation (points). The figures are the makers' published screen sizes and safe areas.
struct DeviceProfile {
    std::string_view name;
    float widthPoints;
    float heightPoints;
    float pixelRatio;
    EdgeInsets portraitInsets;
    EdgeInsets landscapeInsets;

    static std::span<const DeviceProfile> All();
    // Null for a name it does not know (names compare exactly).
    static const DeviceProfile* Find(std::string_view name);
};

}  // namespace Platform
