// Chuhe's board: perft speed (nodes per second on one thread), make/unmake and the repetition
// verdict.   build/<preset>/bin/engine_core_bench [--benchmark_filter=Perft]
#include <benchmark/benchmark.h>

#include <cstdint>

#include "Position.h"

namespace {

using chuhe::Move;
using chuhe::Position;

struct PerftPosition {
    const char* fen;
    int depth;
    std::uint64_t nodes;
};

const PerftPosition kPositions[] = {
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", 5, 133312995},
    {"r3kab2/3na4/1c2b1n2/p3p2rp/5cp2/P7P/2N1P1P2/1C2BCN2/4A4/R3KAB1R w", 5, 201290079},
    {"3k5/4a4/4b4/9/2p3P2/9/9/4B4/4A4/2R1KN3 w", 6, 4601461},
    {"r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w", 5, 53112976},
};

// A Position carries its 1024-entry history; keep it off the benchmark's stack.
Position& scratch() {
    static Position position;
    return position;
}

void BM_Perft(benchmark::State& state) {
    const PerftPosition& p = kPositions[state.range(0)];
    Position& position = scratch();
    position.setFen(p.fen);
    std::uint64_t total = 0;
    for (auto _ : state) {
        const std::uint64_t nodes = position.perft(p.depth);
        if (nodes != p.nodes) state.SkipWithError("wrong perft count");
        total += nodes;
    }
    state.counters["nps"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    state.SetLabel(std::string("depth ") + std::to_string(p.depth));
}
BENCHMARK(BM_Perft)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_MakeUnmake(benchmark::State& state) {
    Position& position = scratch();
    position.setFen("r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w");
    Move moves[chuhe::kMaxMoves];
    const int n = position.generateMoves(moves);
    std::int64_t made = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            if (!position.makeMove(moves[i])) continue;
            position.unmakeMove();
            ++made;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(made);
}
BENCHMARK(BM_MakeUnmake);

void BM_GenerateMoves(benchmark::State& state) {
    Position& position = scratch();
    position.setFen("r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w");
    Move moves[chuhe::kMaxMoves];
    for (auto _ : state)
        benchmark::DoNotOptimize(position.generateLegalMoves(moves));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GenerateMoves);

// 200 half-moves of quiet play without a capture, then the verdict: the key scan alone.
void BM_RepetitionVerdictNoRepeat(benchmark::State& state) {
    Position& position = scratch();
    position.setFen(chuhe::kStartFen);
    std::uint32_t seed = 1;
    while (position.historyLength() < 201) {
        Move moves[chuhe::kMaxMoves];
        const int n = position.generateLegalMoves(moves);
        seed = seed * 1103515245u + 12345u;
        const Move move = moves[(seed >> 16) % static_cast<std::uint32_t>(n)];
        if (chuhe::isPiece(position.pieceAt(chuhe::moveTo(move)))) continue;
        position.makeMove(move);
        if (position.repetitionVerdict(1) != chuhe::kRepNone) position.unmakeMove();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(position.repetitionVerdict(3));
}
BENCHMARK(BM_RepetitionVerdictNoRepeat);

// 200 half-moves of an idle four-move cycle: the verdict replays the stretch to judge chases.
void BM_RepetitionVerdictIdleCycle(benchmark::State& state) {
    Position& position = scratch();
    position.setFen(chuhe::kStartFen);
    const char* cycle[] = {"b0c2", "b9c7", "c2b0", "c7b9"};
    for (int ply = 0; ply < 200; ++ply)
        position.makeMove(chuhe::decodeMove(cycle[ply % 4]));
    const int recurrence = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (position.repetitionVerdict(recurrence) != chuhe::kRepDraw) state.SkipWithError("expected a draw");
    }
}
BENCHMARK(BM_RepetitionVerdictIdleCycle)->Arg(1)->Arg(3)->Arg(49);

}  // namespace
