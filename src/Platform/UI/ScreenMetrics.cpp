#include "Platform/UI/ScreenMetrics.h"

#include "Platform/Core/Runtime.h"
#include "Platform/Core/Scene.h"

namespace Platform::UI {

Vector2 ScreenMetrics::PixelSize(const Scene& scene) {
    const ScreenState& screen = scene.runtime().ScreenInfo();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

}  // namespace Platform::UI
