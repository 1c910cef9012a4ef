#include "Platform/Application/ScreenState.h"

namespace Platform {

void ScreenState::Resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    safeArea = Rect(0, 0, static_cast<float>(newWidth), static_cast<float>(newHeight));
    orientation = newWidth > newHeight ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

}  // namespace Platform
