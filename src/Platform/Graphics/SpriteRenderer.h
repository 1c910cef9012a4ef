#pragma once

#include <memory>

#include "Platform/Core/Component.h"
#include "Platform/Core/Rect.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Sprite.h"

namespace Platform {

// Draws a sprite in the world at its object's position and scale (a negative scale mirrors, as
// does flipX / flipY), tinted by `color`. Higher sortingOrder draws on top; equal orders keep
// creation order.
class SpriteRenderer : public Component {
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;

    // The sprite's rectangle in world units (lower-left corner and size), or empty without one.
    Rect WorldBounds() const;
};

}  // namespace Platform
