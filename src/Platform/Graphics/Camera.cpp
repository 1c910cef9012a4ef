#include "Platform/Graphics/Camera.h"

#include "Platform/Core/Scene.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/UI/ScreenMetrics.h"

namespace Platform {

Camera* Camera::main() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? MainOf(runtime->Scene()) : nullptr;
}

Camera* Camera::MainOf(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* camera : scene.FindObjectsOfType<Camera>()) {
        if (!camera->enabled()) {
            continue;
        }
        if (camera->gameObject().tag() == "MainCamera") {
            return camera;
        }
        if (!first) {
            first = camera;
        }
    }
    return first;
}

Vector2 Camera::ScreenSize() const {
    return UI::ScreenMetrics::PixelSize(scene());
}

float Camera::PixelsPerUnit() const {
    if (orthographicSize <= 0) {
        return 1.0f;
    }
    return ScreenSize().y / (2.0f * orthographicSize);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 eye = transform().position();
    Vector2 screen = ScreenSize();
    float ppu = PixelsPerUnit();
    return {(world.x - eye.x) * ppu + screen.x / 2, (world.y - eye.y) * ppu + screen.y / 2, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& point) const {
    Vector3 eye = transform().position();
    Vector2 screen = ScreenSize();
    float ppu = PixelsPerUnit();
    return {(point.x - screen.x / 2) / ppu + eye.x, (point.y - screen.y / 2) / ppu + eye.y, eye.z + point.z};
}

}  // namespace Platform
