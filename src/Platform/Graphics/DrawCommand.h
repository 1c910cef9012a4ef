#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Texture.h"

namespace Platform {

// One textured quad of a frame, in screen pixels (origin top-left, y down). A null texture draws a
// solid quad of `color`. The texture is borrowed: a draw list is executed within the frame that
// built it, while the scene still holds its sprites.
struct DrawCommand {
    const Texture* texture = nullptr;
    float srcX = 0;
    float srcY = 0;
    float srcWidth = 0;
    float srcHeight = 0;
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool flipX = false;
    bool flipY = false;
    Color color = Color::White();
};

}  // namespace Platform
