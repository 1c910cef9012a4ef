#pragma once

#include <vector>

#include "Platform/Core/Vector2.h"

namespace Platform {

class BoxCollider2D;
class Scene;

// Point queries against the colliders of active, enabled scene objects.
class Physics2D {
  public:
    // The collider under a world point (the first in creation order), or null.
    static BoxCollider2D* OverlapPoint(Vector2 worldPoint);
    static BoxCollider2D* OverlapPoint(const Scene& scene, Vector2 worldPoint);
    static std::vector<BoxCollider2D*> OverlapPointAll(const Scene& scene, Vector2 worldPoint);
};

}  // namespace Platform
