#pragma once

#include <cstdint>

namespace CChess::Core {

// Move-status flags the engine reports after each position command. An accepted move reports the sum of
// the flags that hold; a rejected one reports MOVE_INCHECK or MOVE_ILLEGAL alone.
class EngineConstants {
  public:
    EngineConstants() = delete;

    static constexpr std::int32_t MOVE_NORMAL = 0;
    static constexpr std::int32_t MOVE_CAPTURE = 1;
    static constexpr std::int32_t MOVE_CHECK = 2;
    static constexpr std::int32_t MOVE_MATE = 4;
    static constexpr std::int32_t MOVE_PERPETUAL = 8;
    static constexpr std::int32_t MOVE_PERPETUAL_WIN = 16;
    static constexpr std::int32_t MOVE_PERPETUAL_LOSS = 32;
    static constexpr std::int32_t MOVE_DRAW = 64;
    static constexpr std::int32_t MOVE_INCHECK = 128;
    static constexpr std::int32_t MOVE_ILLEGAL = 256;
};

}  // namespace CChess::Core
