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
};

}  // namespace App::Art
