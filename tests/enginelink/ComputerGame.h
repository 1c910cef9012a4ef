#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "CChess/Core/Data/PieceColor.h"

namespace EngineLinkTests {

// How one computer side asks for its moves: a depth search when depth > 0, else a timed search.
struct ComputerSide {
    std::int32_t depth = 1;
    std::int32_t seconds = 0;

    std::string Describe() const;
};

struct ComputerGameSettings {
    ComputerSide red;
    ComputerSide black;
    CChess::Core::PieceColor startColor = CChess::Core::PieceColor::Red;
    // A game still running after this many half-moves is stopped and counted as unfinished.
    int maxPlies = 300;
    // Real time for the whole game; past it the game counts as hung.
    std::chrono::seconds timeout{600};
};

struct ComputerGameOutcome {
    enum class End { Checkmate, Draw, Perpetual, Unfinished, Failure };

    End end = End::Failure;
    int plies = 0;
    // The winner for a checkmate or a perpetual ruling, the reason for a failure.
    std::string detail;

    static const char* EndName(End end);
};

// Plays one game of computer against computer on a fresh headless host, driven only through the engine
// driver and the rules core: every best move must be one the rules core accepts, the engine must accept
// every move back, and the engine's mate flag must agree with the rules core's no-legal-move test after
// every move.
ComputerGameOutcome PlayComputerGame(const ComputerGameSettings& settings);

}  // namespace EngineLinkTests
