#include "Platform/Graphics/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Transform.h"

namespace Platform {

Rect SpriteRenderer::WorldBounds() const {
    if (!sprite) {
        return {};
    }
    Vector3 position = transform().position();
    Vector3 scale = transform().lossyScale();
    float w = sprite->WorldWidth() * scale.x;
    float h = sprite->WorldHeight() * scale.y;
    float left = position.x - sprite->PivotX() * w;
    float bottom = position.y - sprite->PivotY() * h;
    float x0 = std::min(left, left + w);
    float y0 = std::min(bottom, bottom + h);
    return {x0, y0, std::fabs(w), std::fabs(h)};
}

}  // namespace Platform
