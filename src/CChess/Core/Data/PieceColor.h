#pragma once

#include <cstdint>

namespace CChess::Core {

// Which side a piece belongs to; the other side of c is 1 - c.
enum class PieceColor : std::int32_t { Red = 0, Black = 1 };

}  // namespace CChess::Core
