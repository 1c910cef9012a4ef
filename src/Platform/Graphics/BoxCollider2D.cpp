#include "Platform/Graphics/BoxCollider2D.h"

#include <cmath>

#include "Platform/Core/Transform.h"

namespace Platform {

Rect BoxCollider2D::WorldBounds() const {
    Vector3 position = transform().position();
    Vector3 scale = transform().lossyScale();
    float cx = position.x + offset.x * scale.x;
    float cy = position.y + offset.y * scale.y;
    float w = std::fabs(size.x * scale.x);
    float h = std::fabs(size.y * scale.y);
    return {cx - w / 2, cy - h / 2, w, h};
}

bool BoxCollider2D::OverlapPoint(Vector2 p) const {
    Rect r = WorldBounds();
    return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

}  // namespace Platform
