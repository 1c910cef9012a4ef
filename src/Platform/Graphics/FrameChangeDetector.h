#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Graphics/DrawList.h"

namespace Platform {

// Tells a host whether a frame would show anything other than the frame it presented last, so that
// an idle screen is not drawn again (a phone's battery): same screen size, same clear colour, and
// the same quads in the same order with the same textures (by identity and version), places,
// mirrors and tints. Whatever changed the picture (a tween, an animation, a text, a sprite, a
// clock's second, a resize) changes the list, so nothing has to announce its change.
class FrameChangeDetector {
  public:
    // True when `list` on a `width` x `height` screen differs from the frame remembered last; it is
    // then remembered as the presented frame.
    bool Changed(const DrawList& list, int width, int height);
    // The next frame counts as changed (the window was uncovered, a screenshot wants a fresh frame).
    void Forget() { known = false; }

  private:
    struct Quad {
        uint64_t texture = 0;  // 0: a solid quad
        uint64_t version = 0;
        float srcX, srcY, srcWidth, srcHeight, x, y, width, height;
        bool flipX, flipY;
        Color color;
        bool operator==(const Quad&) const = default;
    };

    static Quad QuadOf(const DrawCommand& command);

    std::vector<Quad> quads;
    Color clearColor;
    int screenWidth = 0;
    int screenHeight = 0;
    bool known = false;
};

}  // namespace Platform
