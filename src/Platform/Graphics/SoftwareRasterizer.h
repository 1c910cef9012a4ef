#pragma once

#include "Platform/Graphics/DrawList.h"
#include "Platform/Graphics/Texture.h"

namespace Platform {

// Executes a draw list into a texture on the CPU with nearest sampling and straight-alpha blending,
// the same rules the SDL renderer follows, so headless tests can check pixels.
class SoftwareRasterizer {
  public:
    static void Execute(const DrawList& list, Texture& target);
    static void Draw(const DrawCommand& command, Texture& target);
};

}  // namespace Platform
