#include "OrvoFramework/UI/Utils/RectTransformUtils.h"

#include <cmath>

#include "Platform/Graphics/Camera.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"

namespace OrvoFramework::UI {

Platform::Vector2 RectTransformUtils::ScreenPointToLocalPoint(Platform::Vector2 screenPoint,
                                                              const Platform::UI::RectTransform& rect) {
    const Platform::UI::Affine2 toScreen = rect.LocalToScreen();
    if (toScreen.scaleX == 0 || toScreen.scaleY == 0) return {0, 0};
    const Platform::Vector2 local = toScreen.Invert(screenPoint);
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return {0, 0};
    return local;
}

Platform::Vector2 RectTransformUtils::WorldPointToLocalPointInRectangle(
    const Platform::Vector3& worldPoint, const Platform::Camera& camera,
    const Platform::UI::Canvas& /*canvas*/, const Platform::UI::RectTransform& parentRect) {
    const Platform::Vector3 screen = camera.WorldToScreenPoint(worldPoint);
    return ScreenPointToLocalPoint({screen.x, screen.y}, parentRect);
}

Platform::Vector2 RectTransformUtils::TranslateLocalPointBetweenRectangles(
    const Platform::Camera& /*camera*/, const Platform::UI::Canvas& /*canvas*/,
    const Platform::UI::RectTransform& target, const Platform::UI::RectTransform& anotherParentRectTrans) {
    const Platform::Vector2 pivotOnScreen = target.LocalToScreen().Apply({0, 0});
    return ScreenPointToLocalPoint(pivotOnScreen, anotherParentRectTrans);
}

}  // namespace OrvoFramework::UI
