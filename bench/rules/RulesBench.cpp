// CheckLegalMove and HasAnyLegalMove on the start position and on a checkmate position. The checkmate
// is the worst case of HasAnyLegalMove: every piece of the side is tried against all 90 points, and
// every candidate that passes the piece rules costs a trial move and an attack scan.
#include <benchmark/benchmark.h>

#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Utils/Log.h"

namespace {

using CChess::Core::Board;
using CChess::Core::PieceColor;

// Black to move; the horse on d7 and the rook on e5 both give check.
constexpr const char* kMate = "rnbakabnr/9/1c1N3c1/p1p3p1p/4R4/9/P1P1P1P1P/1C5C1/9/2BAKABNR";

std::unique_ptr<Board> MakeBoard(const char* placement) {
    CChess::Core::SetLogSink({});
    auto board = Board::NewGameBoard(placement);
    CChess::Core::ResetLogSink();
    return board;
}

// Start position: the cannon h2 to e2, legal, so every step runs including the suicide test.
void BM_CheckLegalMove_Start(benchmark::State& state) {
    const auto board = MakeBoard("");
    for (auto _ : state) {
        benchmark::DoNotOptimize(board->CheckLegalMove(7, 2, 4, 2, PieceColor::Red));
    }
}

// Checkmate position: the cannon h7 to e7 blocks the rook but not the horse, a suicide move.
void BM_CheckLegalMove_Mate(benchmark::State& state) {
    const auto board = MakeBoard(kMate);
    for (auto _ : state) {
        benchmark::DoNotOptimize(board->CheckLegalMove(7, 7, 4, 7, PieceColor::Black));
    }
}

// An early refusal (wrong colour) for scale: no text is built beyond the fixed description.
void BM_CheckLegalMove_WrongColour(benchmark::State& state) {
    const auto board = MakeBoard("");
    for (auto _ : state) {
        benchmark::DoNotOptimize(board->CheckLegalMove(0, 9, 0, 8, PieceColor::Red));
    }
}

void BM_HasAnyLegalMove_Start(benchmark::State& state) {
    const auto board = MakeBoard("");
    for (auto _ : state) {
        benchmark::DoNotOptimize(board->HasAnyLegalMove(PieceColor::Red));
    }
}

void BM_HasAnyLegalMove_Mate(benchmark::State& state) {
    const auto board = MakeBoard(kMate);
    for (auto _ : state) {
        benchmark::DoNotOptimize(board->HasAnyLegalMove(PieceColor::Black));
    }
}

BENCHMARK(BM_CheckLegalMove_Start);
BENCHMARK(BM_CheckLegalMove_Mate);
BENCHMARK(BM_CheckLegalMove_WrongColour);
BENCHMARK(BM_HasAnyLegalMove_Start);
BENCHMARK(BM_HasAnyLegalMove_Mate)->Unit(benchmark::kMicrosecond);

}  // namespace
