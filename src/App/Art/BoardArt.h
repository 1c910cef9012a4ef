#pragma once

#include <memory>

#include "Platform/Graphics/Sprite.h"

namespace App::Art {

// The wooden board: grain, the 9 x 10 grid with its frame, the river with its two words, the palace
// diagonals and the small marks of the cannon and soldier points, drawn at `pixelsPerUnit` so that it
// is sharp at the screen's density. The sprite's centre is the centre of the grid.
class BoardArt {
  public:
    BoardArt() = delete;
    static std::shared_ptr<Platform::Sprite> Build(float pixelsPerUnit);
};

}  // namespace App::Art
