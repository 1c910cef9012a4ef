#pragma once

#include <cstdint>

#include "CChess/Core/Data/PlayerType.h"
#include "CChess/Core/Models/GameRecord.h"

namespace App::Records {

// An unfinished game as it stood after its last accepted move: the moves from its start, who plays
// each side, and both clocks.
struct SavedGame {
    CChess::Core::GameRecord Record;
    CChess::Core::PlayerType PlayerRedType = CChess::Core::PlayerType::Human;
    std::int32_t PlayerRedStrength = 0;
    CChess::Core::PlayerType PlayerBlackType = CChess::Core::PlayerType::Computer;
    std::int32_t PlayerBlackStrength = 2;
    // Full time per side in seconds; -1 for no limit.
    std::int32_t GameTimeSeconds = -1;
    std::int32_t RedSeconds = -1;
    std::int32_t BlackSeconds = -1;
    // Games played on the screen so far, this one included (who opens the next one depends on it).
    std::int32_t GameCount = 1;

    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

}  // namespace App::Records
