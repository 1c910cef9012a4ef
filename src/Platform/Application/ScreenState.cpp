#include "Platform/Application/ScreenState.h"

#include <algorithm>
#include <cmath>

#include "Platform/Application/DeviceProfile.h"

namespace Platform {
namespace {

Rect Inside(int width, int height, const EdgeInsets& insets) {
    const float w = std::max(0.0f, static_cast<float>(width) - insets.left - insets.right);
    const float h = std::max(0.0f, static_cast<float>(height) - insets.top - insets.bottom);
    return Rect(std::min(insets.left, static_cast<float>(width)),
                std::min(insets.bottom, static_cast<float>(height)), w, h);
}

}  // namespace

void ScreenState::Resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    safeArea = Inside(width, height, insets);
    orientation = newWidth > newHeight ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void ScreenState::SetInsets(const EdgeInsets& covered) {
    insets = covered;
    safeArea = Inside(width, height, insets);
}

void ScreenState::Simulate(const DeviceProfile& profile, bool landscape) {
    const float ratio = profile.pixelRatio;
    const int shortSide = static_cast<int>(std::lround(profile.widthPoints * ratio));
    const int longSide = static_cast<int>(std::lround(profile.heightPoints * ratio));
    insets = (landscape ? profile.landscapeInsets : profile.portraitInsets).Scaled(ratio);
    dpi = 160.0f * ratio;
    if (landscape)
        Resize(longSide, shortSide);
    else
        Resize(shortSide, longSide);
}

}  // namespace Platform
