#pragma once

#include <cstdint>

namespace CChess::Core {

// Kind and colour together. Within a colour the kinds run Rook, Horse, Elephant, Adviser, General, Cannon,
// Soldier, and a Black value is the Red value plus 7, which the conversions in EnumUtils rely on.
enum class PieceEnum : std::int32_t {
    None = 0,
    RedRook = 1,
    RedHorse = 2,
    RedElephant = 3,
    RedAdviser = 4,
    RedGeneral = 5,
    RedCannon = 6,
    RedSoldier = 7,
    BlackRook = 8,
    BlackHorse = 9,
    BlackElephant = 10,
    BlackAdviser = 11,
    BlackGeneral = 12,
    BlackCannon = 13,
    BlackSoldier = 14,
};

}  // namespace CChess::Core
