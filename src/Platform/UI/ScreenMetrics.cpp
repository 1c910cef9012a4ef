#include "Platform/UI/ScreenMetrics.h"

#include "Platform/Core/Scene.h"
#include "Platform/Runtime/Runtime.h"

namespace Platform::UI {

Vector2 ScreenMetrics::PixelSize(const Scene& scene) {
    Runtime* runtime = Runtime::Owning(scene);
    if (runtime == nullptr) return {};
    const ScreenState& screen = runtime->ScreenInfo();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

}  // namespace Platform::UI
