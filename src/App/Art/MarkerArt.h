#pragma once

#include <memory>

#include "Platform/Graphics/Sprite.h"

namespace App::Art {

// The markers over a piece, drawn at `pixelsPerUnit`.
class MarkerArt {
  public:
    MarkerArt() = delete;
    // Four corner brackets around a point: the selection and the last move.
    static std::shared_ptr<Platform::Sprite> Selection(float pixelsPerUnit);
    // A glowing red ring: the General a refused move would leave in check.
    static std::shared_ptr<Platform::Sprite> Threat(float pixelsPerUnit);
    // The hint's source: a thick jade ring just outside the piece, so the suggested piece reads at
    // a glance and is not taken for the selected one.
    static std::shared_ptr<Platform::Sprite> HintSource(float pixelsPerUnit);
    // The hint's target: a ring of jade dashes around a translucent jade dot, readable on an empty
    // point and over a piece that would be taken.
    static std::shared_ptr<Platform::Sprite> HintTarget(float pixelsPerUnit);
    // A legal target of the selected piece on an empty point: a small blue dot.
    static std::shared_ptr<Platform::Sprite> TargetDot(float pixelsPerUnit);
    // A legal target with a capture: a blue ring around the piece that would be taken.
    static std::shared_ptr<Platform::Sprite> CaptureRing(float pixelsPerUnit);
    // The last move's origin: an amber ring on the point the piece left.
    static std::shared_ptr<Platform::Sprite> LastMoveFrom(float pixelsPerUnit);
    // The last move's destination: an amber halo drawn under the piece that moved.
    static std::shared_ptr<Platform::Sprite> LastMoveTo(float pixelsPerUnit);
    // A General in check: a wide red glow under it, lasting until the check is answered.
    static std::shared_ptr<Platform::Sprite> CheckGlow(float pixelsPerUnit);
};

}  // namespace App::Art
