#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Vector2.h"
#include "Platform/Core/Vector3.h"
#include "Platform/Graphics/Color.h"

namespace Platform {

// An orthographic camera looking down the z axis from its object's position: orthographicSize is
// half the height of the world it shows; the width follows the screen's aspect. Screen points are
// pixels from the lower-left corner.
class Camera : public Component {
  public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color{0.19f, 0.30f, 0.47f, 1.0f};

    // The camera tagged "MainCamera", else the first active camera; null when there is none.
    static Camera* main();
    static Camera* MainOf(const Scene& scene);

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z of the screen point is the distance in front of the camera, as the world z offset.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    float PixelsPerUnit() const;
    Vector2 ScreenSize() const;
};

}  // namespace Platform
