#pragma once

#include <memory>
#include <string_view>

#include "CChess/Core/Data/PieceColor.h"
#include "Platform/Graphics/Sprite.h"

namespace App::Art {

// A piece face: a bevelled ivory disc with a soft shadow, an engraved ring and the traditional
// character in the side's ink, drawn at `pixelsPerUnit`.
class PieceArt {
  public:
    PieceArt() = delete;
    // `kindIndex` in the order r, n, b, a, k, c, p.
    static std::shared_ptr<Platform::Sprite> Build(CChess::Core::PieceColor color, int kindIndex,
                                                   float pixelsPerUnit);
    // 俥 傌 相 仕 帥 炮 兵 for Red, 車 馬 象 士 將 砲 卒 for Black.
    static std::string_view Character(CChess::Core::PieceColor color, int kindIndex);
};

}  // namespace App::Art
