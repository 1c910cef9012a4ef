#include "Platform/Application/DeviceProfile.h"

#include <array>

namespace Platform {
namespace {

// Insets in points: {top, bottom, left, right}.
constexpr std::array<DeviceProfile, 4> profiles{{
    // 1125 x 2436 pixels; notch 44 pt, home bar 34 pt (21 pt in landscape, notch on either side).
    {"iPhoneX", 375, 812, 3, {44, 34, 0, 0}, {0, 21, 44, 44}},
    // 1242 x 2688 pixels; the same notch and home bar.
    {"iPhoneXsMax", 414, 896, 3, {44, 34, 0, 0}, {0, 21, 44, 44}},
    // 1179 x 2556 pixels; the camera island needs 59 pt at the top.
    {"iPhone14Pro", 393, 852, 3, {59, 34, 0, 0}, {0, 21, 59, 59}},
    // 1440 x 2960 pixels at 3.5; a 171-pixel notch at the top, no home bar; landscape with the
    // notch on the left.
    {"Pixel3XL", 1440.0f / 3.5f, 2960.0f / 3.5f, 3.5f, {171.0f / 3.5f, 0, 0, 0}, {0, 0, 171.0f / 3.5f, 0}},
}};

}  // namespace

std::span<const DeviceProfile> DeviceProfile::All() {
    return profiles;
}

const DeviceProfile* DeviceProfile::Find(std::string_view name) {
    for (const DeviceProfile& profile : profiles)
        if (profile.name == name) return &profile;
    return nullptr;
}

}  // namespace Platform
