#pragma once

#include <cstdint>

namespace CChess::Core {

// Who plays a side.
enum class PlayerType : std::int32_t { Human = 0, Computer = 1 };

}  // namespace CChess::Core
