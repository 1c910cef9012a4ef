#pragma once

#include <memory>

#include "Platform/Graphics/Sprite.h"

namespace App::Art {

// The two markers over a piece, drawn at `pixelsPerUnit`.
class MarkerArt {
  public:
    MarkerArt() = delete;
    // Four corner brackets around a point: the selection and the last move.
    static std::shared_ptr<Platform::Sprite> Selection(float pixelsPerUnit);
    // A glowing red ring: the General a refused move would leave in check.
    static std::shared_ptr<Platform::Sprite> Threat(float pixelsPerUnit);
};

}  // namespace App::Art
