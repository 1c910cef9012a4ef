#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "App/Components/BoardBehavior.h"
#include "App/Managers/GameManager.h"
#include "App/Records/GameRecordFolder.h"
#include "App/Records/GameScreenAids.h"
#include "OffscreenGameBench.h"

namespace {

using CChess::Core::PieceColor;

// The longest frame of a Save tap, from the tap to two frames after it (the record made and written,
// the notice shown), on the app's game screen with a game of 60 quiet half-moves on the board. Each
// tap saves a new record: the one before is deleted first, untimed, once everything asked of the disk
// is done.
void BM_LongestFrameOfASaveTap(benchmark::State& state) {
    static const std::vector<std::string> game = AppBench::QuietGame(60);
    const auto screen = AppBench::OffscreenGameScreen::Open(state, "save");
    if (!screen) return;
    auto& manager = screen->Manager();
    screen->StartGame();
    for (std::size_t ply = 0; ply < game.size(); ++ply) {
        const PieceColor side = ply % 2 == 0 ? PieceColor::Red : PieceColor::Black;
        screen->Touch(game[ply].substr(0, 2), side);
        screen->Touch(game[ply].substr(2, 2), side);
        for (int i = 0; i < 120 && (screen->Board().IsMoving() || manager.GameMoves().size() == ply); ++i)
            screen->Frame();
    }
    if (manager.GameMoves().size() != game.size()) {
        state.SkipWithError("the game on the board is not the quiet game");
        return;
    }
    auto& aids = screen->Aids();
    const std::filesystem::path records = App::Records::GameRecordFolder::InDataFolder(screen->DataFolder());
    AppBench::LongestStepTimer longest;
    for (auto _ : state) {
        state.PauseTiming();
        aids.Store->Flush();
        std::error_code error;
        std::filesystem::remove_all(records, error);
        state.ResumeTiming();
        longest.Time([&] {
            aids.btnSave->onClick.Invoke();
            screen->Frame();
        });
        for (int frame = 0; frame < 2; ++frame)
            longest.Time([&] { screen->Frame(); });
        longest.FinishIteration(state);
    }
    longest.ReportLongest(state);
}
BENCHMARK(BM_LongestFrameOfASaveTap)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
