#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "App/Components/BoardBehavior.h"
#include "App/Data/GameState.h"
#include "App/Managers/GameManager.h"
#include "OffscreenGameBench.h"

namespace {

using AppBench::QuietGame;
using CChess::Core::PieceColor;

// The longest frame of one move, from the completing tap to the frame after the engine accepted it
// (the slide, the landing, the move list and the kept game), on the app's game screen with the kept
// game on. A game of two humans plays a quiet game of 60 half-moves and starts again; the time is
// that of the move's longest frame, so the mean is the typical worst frame of a move.
void BM_LongestFrameOfAMoveWithTheKeptGame(benchmark::State& state) {
    static const std::vector<std::string> game = QuietGame(60);
    const auto screen = AppBench::OffscreenGameScreen::Open(state, "move");
    if (!screen) return;
    auto& gameState = screen->State();
    auto& manager = screen->Manager();
    screen->StartGame();
    std::size_t next = 0;
    AppBench::LongestStepTimer longest;
    for (auto _ : state) {
        if (next == game.size() || !gameState.allowMove) {
            state.PauseTiming();
            manager.OnBtnRestartTriggered();
            for (int i = 0; i < 60 && (manager.IsFinalizing() || !gameState.allowMove); ++i)
                screen->Frame();
            next = 0;
            state.ResumeTiming();
        }
        const std::string& move = game[next++];
        const PieceColor side = next % 2 == 1 ? PieceColor::Red : PieceColor::Black;
        const std::size_t before = manager.GameMoves().size();
        screen->Touch(move.substr(0, 2), side);
        longest.Time([&] {
            screen->Touch(move.substr(2, 2), side);
            screen->Frame();
        });
        for (int i = 0; i < 120 && (screen->Board().IsMoving() || manager.GameMoves().size() == before);
             ++i) {
            longest.Time([&] { screen->Frame(); });
        }
        longest.Time([&] { screen->Frame(); });
        longest.FinishIteration(state);
    }
    longest.ReportLongest(state);
}
BENCHMARK(BM_LongestFrameOfAMoveWithTheKeptGame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
