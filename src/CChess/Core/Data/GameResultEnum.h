#pragma once

#include <cstdint>

namespace CChess::Core {

// A result as seen from one side.
enum class GameResultEnum : std::int32_t { Win = 0, Loss = 1, Draw = 2 };

}  // namespace CChess::Core
