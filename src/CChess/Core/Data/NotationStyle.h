#pragma once

#include <cstdint>

namespace CChess::Core {

// How a move is written for people. Coordinate is the engine's form (h2e2); Wxf is the World Xiangqi
// Federation's letters (C2=5, H8+7); Chinese and ChineseTraditional are the characters players read
// (炮二平五 in simplified, 馬８進７ in traditional characters). Readers of either Chinese style accept both.
enum class NotationStyle : std::int32_t {
    Coordinate = 0,
    Wxf = 1,
    Chinese = 2,
    ChineseTraditional = 3,
};

}  // namespace CChess::Core
