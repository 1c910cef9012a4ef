#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CChess/Core/Data/MoveValidateEnum.h"
#include "CChess/Core/Data/PieceColor.h"
#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "Platform/Backends/Sdl/SdlHost.h"

// What the game's benchmarks share: an offscreen window without sound, and the moves that keep a
// piece sliding.
namespace AppBench {

// An offscreen SDL host; none (and the benchmark skipped with the reason) when it cannot open.
inline std::unique_ptr<Platform::SdlHost> OffscreenHost(benchmark::State& state, const char* title) {
    Platform::SdlCommandLine options;
    options.offscreen = true;
    options.audio = false;
    auto host = std::make_unique<Platform::SdlHost>(options, title);
    if (!host->Ok()) {
        state.SkipWithError(host->Error().c_str());
        return nullptr;
    }
    return host;
}

// Two rooks' moves there and back, so a piece is always sliding and the position repeats.
inline constexpr std::array<std::pair<const char*, CChess::Core::PieceColor>, 4> SLIDES{
    {{"h2e2", CChess::Core::PieceColor::Red},
     {"h7e7", CChess::Core::PieceColor::Black},
     {"e2h2", CChess::Core::PieceColor::Red},
     {"e7h7", CChess::Core::PieceColor::Black}}};

// A game of `plies` quiet moves from the standard start, each to a position not seen before and
// leaving the other side a move: it never ends by a rule, and every move is an ordinary one.
inline std::vector<std::string> QuietGame(int plies) {
    auto board = CChess::Core::Board::NewGameBoard();
    std::set<std::string> seen{board->PositionFEN()};
    std::vector<std::string> moves;
    CChess::Core::PieceColor side = CChess::Core::PieceColor::Red;
    for (int ply = 0; ply < plies; ++ply) {
        bool moved = false;
        // Starting the search at another square each ply spreads the moves over the board.
        for (int tried = 0; tried < 90 * 90 && !moved; ++tried) {
            const int pair = (tried + ply * 617) % (90 * 90);
            const int from = pair / 90;
            const int to = pair % 90;
            const auto verdict = board->CheckLegalMove(from % 9, from / 9, to % 9, to / 9, side);
            if (verdict.MoveValidate != CChess::Core::MoveValidateEnum::LegalMove ||
                verdict.CapturedOpponent) {
                continue;
            }
            const std::string fromSquare = CChess::Core::NotationUtils::BoardPos(from % 9, from / 9);
            const std::string toSquare = CChess::Core::NotationUtils::BoardPos(to % 9, to / 9);
            auto next = CChess::Core::Board::NewGameBoard(board->PositionFEN());
            next->MakeMove(fromSquare, toSquare);
            const CChess::Core::PieceColor other = CChess::Core::EnumUtils::Opponent(side);
            if (seen.count(next->PositionFEN()) != 0 || !next->HasAnyLegalMove(other)) {
                continue;
            }
            board->MakeMove(fromSquare, toSquare);
            seen.insert(board->PositionFEN());
            moves.push_back(fromSquare + toSquare);
            side = other;
            moved = true;
        }
        if (!moved) break;
    }
    return moves;
}

}  // namespace AppBench
