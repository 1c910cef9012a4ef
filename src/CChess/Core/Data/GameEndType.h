#pragma once

#include <cstdint>

namespace CChess::Core {

// How a game ended.
enum class GameEndType : std::int32_t { CheckMate = 0, TimeOver = 1, Draw = 2 };

}  // namespace CChess::Core
