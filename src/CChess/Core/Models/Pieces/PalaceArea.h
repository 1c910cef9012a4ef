#pragma once

#include <cstdint>

#include "CChess/Core/Data/PieceColor.h"

// Internal to the piece kinds: the palace shared by Advisor and General.
namespace CChess::Core::PalaceArea {

constexpr bool Contains(PieceColor color, std::int32_t column, std::int32_t row) {
    if (column < 3 || column > 5) {
        return false;
    }
    if (color == PieceColor::Red) {
        return row >= 0 && row <= 2;
    }
    return row >= 7 && row <= 9;
}

}  // namespace CChess::Core::PalaceArea
