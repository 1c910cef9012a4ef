#include "Platform/UI/ScreenMetrics.h"

#include "Platform/Core/Scene.h"

namespace Platform::UI {

namespace {
Vector2 screenPixels{1080.0f, 1920.0f};
}

Vector2 ScreenMetrics::PixelSize(const Scene&) {
    return screenPixels;
}

void ScreenMetrics::SetPixelSize(Vector2 size) {
    screenPixels = size;
}

}  // namespace Platform::UI
