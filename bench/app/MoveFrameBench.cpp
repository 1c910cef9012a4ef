#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "App/Records/GameScreenAids.h"
#include "App/Scene/AppScene.h"
#include "OffscreenGameBench.h"
#include "Platform/Log/Log.h"
#include "Platform/Runtime/Runtime.h"

namespace {

using AppBench::QuietGame;
using CChess::Core::PieceColor;

// The longest frame of one move, from the completing tap to the frame after the engine accepted it
// (the slide, the landing, the move list and the kept game), on the app's game screen with the kept
// game on. A game of two humans plays a quiet game of 60 half-moves and starts again; the time is
// that of the move's longest frame, so the mean is the typical worst frame of a move.
void BM_LongestFrameOfAMoveWithTheKeptGame(benchmark::State& state) {
    Platform::Log::SetStandardErrorEnabled(false);
    const auto folder =
        std::filesystem::temp_directory_path() / ("cchess-move-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    static const std::vector<std::string> game = QuietGame(60);
    {
        auto host = AppBench::OffscreenHost(state, "move bench");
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
        // A touch on a point as the turn loop hands it to the board.
        const auto touch = [&](const std::string& square, PieceColor side) {
            const Platform::Vector3 world = board.WorldPosition(board.GetBoardPos(square));
            board.HandlePlayerTouch(Platform::Vector2{world.x, world.y}, side);
        };
        const auto startGame = [&] {
            manager.OnStartGame();
            for (int i = 0; i < 60 && !gameState.allowMove; ++i)
                frame();
        };
        for (int i = 0; i < 30; ++i)
            frame();
        startGame();
        std::size_t next = 0;
        double longestOverall = 0.0;
        for (auto _ : state) {
            if (next == game.size() || !gameState.allowMove) {
                state.PauseTiming();
                manager.OnBtnRestartTriggered();
                for (int i = 0; i < 60 && (manager.IsFinalizing() || !gameState.allowMove); ++i)
                    frame();
                next = 0;
                state.ResumeTiming();
            }
            const std::string& move = game[next++];
            const PieceColor side = next % 2 == 1 ? PieceColor::Red : PieceColor::Black;
            const std::size_t before = manager.GameMoves().size();
            touch(move.substr(0, 2), side);
            double longest = 0.0;
            const auto timed = [&](const auto& step) {
                const auto start = std::chrono::steady_clock::now();
                step();
                longest = std::max(
                    longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            };
            timed([&] {
                touch(move.substr(2, 2), side);
                frame();
            });
            for (int i = 0; i < 120 && (board.IsMoving() || manager.GameMoves().size() == before); ++i) {
                timed(frame);
            }
            timed(frame);
            longestOverall = std::max(longestOverall, longest);
            state.SetIterationTime(longest);
        }
        state.counters["longest_us"] = longestOverall * 1e6;
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_LongestFrameOfAMoveWithTheKeptGame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
