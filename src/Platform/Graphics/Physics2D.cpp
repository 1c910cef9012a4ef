#include "Platform/Graphics/Physics2D.h"

#include "Platform/Core/Scene.h"
#include "Platform/Graphics/BoxCollider2D.h"
#include "Platform/Runtime/Runtime.h"

namespace Platform {

BoxCollider2D* Physics2D::OverlapPoint(Vector2 worldPoint) {
    return OverlapPoint(Runtime::Current().Scene(), worldPoint);
}

BoxCollider2D* Physics2D::OverlapPoint(const Scene& scene, Vector2 worldPoint) {
    for (BoxCollider2D* c : scene.FindObjectsOfType<BoxCollider2D>()) {
        if (c->enabled() && c->OverlapPoint(worldPoint)) {
            return c;
        }
    }
    return nullptr;
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(const Scene& scene, Vector2 worldPoint) {
    std::vector<BoxCollider2D*> hits;
    for (BoxCollider2D* c : scene.FindObjectsOfType<BoxCollider2D>()) {
        if (c->enabled() && c->OverlapPoint(worldPoint)) {
            hits.push_back(c);
        }
    }
    return hits;
}

}  // namespace Platform
