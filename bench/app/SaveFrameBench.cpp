#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "App/Records/GameRecordFolder.h"
#include "App/Records/GameScreenAids.h"
#include "App/Scene/AppScene.h"
#include "OffscreenGameBench.h"
#include "Platform/Log/Log.h"
#include "Platform/Runtime/Runtime.h"

namespace {

using CChess::Core::PieceColor;

// The longest frame of a Save tap, from the tap to two frames after it (the record made and written,
// the notice shown), on the app's game screen with a game of 60 quiet half-moves on the board. Each
// tap saves a new record: the one before is deleted first, untimed, once everything asked of the disk
// is done.
void BM_LongestFrameOfASaveTap(benchmark::State& state) {
    Platform::Log::SetStandardErrorEnabled(false);
    const auto folder =
        std::filesystem::temp_directory_path() / ("cchess-save-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    static const std::vector<std::string> game = AppBench::QuietGame(60);
    {
        auto host = AppBench::OffscreenHost(state, "save bench");
        if (!host) return;
        host->Runtime().UseDataFolder(folder);
        host->Runtime().Resources().RegisterText("EventAnalyticSettings",
                                                 R"({"ShowLogEventOnConsole": false})");
        auto app = App::Scenes::AppScene::Build(host->Runtime(), {std::string("en")});
        auto& aids = App::Records::GameScreenAids::AddTo(host->Runtime(), app);
        aids.offerOnStart = false;
        auto& gameState = *app.game.gameState;
        gameState.playerRedType = CChess::Core::PlayerType::Human;
        gameState.playerBlackType = CChess::Core::PlayerType::Human;
        gameState.gameTimeSeconds = 600;
        auto& manager = *app.game.gameManager;
        auto& board = *app.game.board;
        const auto frame = [&] { host->Frame(1.0 / 60.0); };
        const auto touch = [&](const std::string& square, PieceColor side) {
            const Platform::Vector3 world = board.WorldPosition(board.GetBoardPos(square));
            board.HandlePlayerTouch(Platform::Vector2{world.x, world.y}, side);
        };
        for (int i = 0; i < 30; ++i)
            frame();
        manager.OnStartGame();
        for (int i = 0; i < 60 && !gameState.allowMove; ++i)
            frame();
        for (std::size_t ply = 0; ply < game.size(); ++ply) {
            const PieceColor side = ply % 2 == 0 ? PieceColor::Red : PieceColor::Black;
            touch(game[ply].substr(0, 2), side);
            touch(game[ply].substr(2, 2), side);
            for (int i = 0; i < 120 && (board.IsMoving() || manager.GameMoves().size() == ply); ++i)
                frame();
        }
        if (manager.GameMoves().size() != game.size()) {
            state.SkipWithError("the game on the board is not the quiet game");
            return;
        }
        const std::filesystem::path records = App::Records::GameRecordFolder::InDataFolder(folder);
        double longestOverall = 0.0;
        for (auto _ : state) {
            state.PauseTiming();
            aids.Store->Flush();
            std::error_code error;
            std::filesystem::remove_all(records, error);
            state.ResumeTiming();
            double longest = 0.0;
            const auto timed = [&](const auto& step) {
                const auto start = std::chrono::steady_clock::now();
                step();
                longest = std::max(
                    longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            };
            timed([&] {
                aids.btnSave->onClick.Invoke();
                frame();
            });
            timed(frame);
            timed(frame);
            longestOverall = std::max(longestOverall, longest);
            state.SetIterationTime(longest);
        }
        state.counters["longest_us"] = longestOverall * 1e6;
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_LongestFrameOfASaveTap)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
