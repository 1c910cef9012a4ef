#pragma once

#include <cstdint>

namespace CChess::Core {

// The verdict on a proposed move; SuicideMove fits the piece's rules but leaves the own General attacked.
enum class MoveValidateEnum : std::int32_t { LegalMove = 0, InvalidMove = 1, SuicideMove = 2 };

}  // namespace CChess::Core
