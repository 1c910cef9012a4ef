#pragma once

#include "Platform/Core/Rect.h"
#include "Platform/Core/Vector2.h"

namespace Platform::UI {

// Scale-and-translate map from a UI node's local space to screen pixels (origin bottom-left).
// A negative scale mirrors.
struct Affine2 {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    constexpr Vector2 Apply(Vector2 p) const { return {p.x * scaleX + offsetX, p.y * scaleY + offsetY}; }
    constexpr Vector2 Invert(Vector2 p) const {
        return {scaleX != 0 ? (p.x - offsetX) / scaleX : 0.0f, scaleY != 0 ? (p.y - offsetY) / scaleY : 0.0f};
    }
    // Maps a local rectangle; the result has a non-negative size whatever the signs of the scale.
    Rect ApplyRect(const Rect& r) const;
    // This map after moving by `origin` and scaling by (sx, sy) locally.
    constexpr Affine2 Then(Vector2 origin, float sx, float sy) const {
        Vector2 o = Apply(origin);
        return {scaleX * sx, scaleY * sy, o.x, o.y};
    }
};

}  // namespace Platform::UI
