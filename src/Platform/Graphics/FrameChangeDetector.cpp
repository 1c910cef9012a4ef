#include "Platform/Graphics/FrameChangeDetector.h"

#include <algorithm>

namespace Platform {

FrameChangeDetector::Quad FrameChangeDetector::QuadOf(const DrawCommand& command) {
    Quad quad{};
    if (command.texture != nullptr) {
        quad.texture = command.texture->Id();
        quad.version = command.texture->Version();
    }
    quad.srcX = command.srcX;
    quad.srcY = command.srcY;
    quad.srcWidth = command.srcWidth;
    quad.srcHeight = command.srcHeight;
    quad.x = command.x;
    quad.y = command.y;
    quad.width = command.width;
    quad.height = command.height;
    quad.flipX = command.flipX;
    quad.flipY = command.flipY;
    quad.color = command.color;
    return quad;
}

bool FrameChangeDetector::Changed(const DrawList& list, int width, int height) {
    const auto& commands = list.Commands();
    const bool same = known && width == screenWidth && height == screenHeight &&
                      list.clearColor == clearColor && commands.size() == quads.size() &&
                      std::equal(commands.begin(), commands.end(), quads.begin(),
                                 [](const DrawCommand& command, const Quad& quad) { return QuadOf(command) == quad; });
    if (same) return false;
    quads.clear();
    quads.reserve(commands.size());
    for (const DrawCommand& command : commands)
        quads.push_back(QuadOf(command));
    clearColor = list.clearColor;
    screenWidth = width;
    screenHeight = height;
    known = true;
    return true;
}

}  // namespace Platform
