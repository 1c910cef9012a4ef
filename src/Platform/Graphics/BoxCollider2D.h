#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Rect.h"
#include "Platform/Core/Vector2.h"

namespace Platform {

// An axis-aligned box on a scene object for point queries (Physics2D::OverlapPoint); size and
// offset are in the object's local units and follow its position and scale.
class BoxCollider2D : public Component {
  public:
    Vector2 size{1.0f, 1.0f};
    Vector2 offset{};

    Rect WorldBounds() const;
    bool OverlapPoint(Vector2 worldPoint) const;
};

}  // namespace Platform
