#pragma once

#include "Platform/Core/Vector2.h"
#include "Platform/Core/Vector3.h"

namespace Platform {
class Camera;
}
namespace Platform::UI {
class Canvas;
class RectTransform;
}  // namespace Platform::UI

namespace OrvoFramework::UI {

// Coordinates between the world (sprites, the board) and UI rectangles.
class RectTransformUtils {
  public:
    // The point of `parentRect`'s own space (pivot at the origin) under a world point seen by
    // `camera`; (0, 0) when the rectangle cannot take points (zero size or scale). Our canvases are
    // screen overlays, so the canvas adds no camera of its own.
    static Platform::Vector2 WorldPointToLocalPointInRectangle(const Platform::Vector3& worldPoint,
                                                               const Platform::Camera& camera,
                                                               const Platform::UI::Canvas& canvas,
                                                               const Platform::UI::RectTransform& parentRect);
    // The pivot of `target` in `anotherParentRectTrans`'s own space. A UI node already lies on the
    // screen, so its position is not projected through the camera a second time.
    static Platform::Vector2 TranslateLocalPointBetweenRectangles(
        const Platform::Camera& camera, const Platform::UI::Canvas& canvas,
        const Platform::UI::RectTransform& target, const Platform::UI::RectTransform& anotherParentRectTrans);

    // The screen point into `rect`'s own space; (0, 0) when it cannot be converted.
    static Platform::Vector2 ScreenPointToLocalPoint(Platform::Vector2 screenPoint,
                                                     const Platform::UI::RectTransform& rect);
};

}  // namespace OrvoFramework::UI
