#pragma once

#include "Platform/Core/Vector2.h"

namespace Platform {
class Scene;
}

namespace Platform::UI {

// The screen size the UI and the camera lay out for, in pixels, as the host reports it.
class ScreenMetrics {
  public:
    static Vector2 PixelSize(const Scene& scene);
};

}  // namespace Platform::UI
