#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "App/Art/GameArt.h"
#include "App/Utils/GameBoardBuilder.h"
#include "OffscreenGameBench.h"

namespace {

using AppBench::SLIDES;

// One frame of the game screen (board, 32 pieces, markers, two clocks) with a piece sliding,
// drawn offscreen: the scene's update, the draw list and the rasterizer.
void BM_GameScreenFrameWhileSliding(benchmark::State& state) {
    auto host = AppBench::OffscreenHost(state, "app bench");
    if (!host) return;
    host->Runtime().Resources().RegisterText("EventAnalyticSettings", R"({"ShowLogEventOnConsole": false})");
    auto scene = App::Utils::GameBoardBuilder::Build(host->Scene());
    scene.gameState->playerRedType = CChess::Core::PlayerType::Human;
    scene.gameState->playerBlackType = CChess::Core::PlayerType::Human;
    scene.gameState->gameTimeSeconds = 600;
    scene.gameManager->OnStartGame();
    for (int i = 0; i < 30; ++i)
        host->Frame(1.0 / 60.0);
    // The board moves on its own here; the game manager would hand each move to the engine.
    scene.board->BoardListener = nullptr;
    scene.clocks[0]->Play();
    std::size_t next = 0;
    const int framesBefore = host->Backend().Frames();
    const int drawnBefore = host->Backend().PresentedFrames();
    for (auto _ : state) {
        if (!scene.board->IsMoving()) {
            scene.board->MovePiece(SLIDES[next].first, SLIDES[next].second);
            next = (next + 1) % SLIDES.size();
        }
        host->Frame(1.0 / 60.0);
    }
    // The share of frames drawn: a move's frames after its slide show nothing new.
    const int frames = host->Backend().Frames() - framesBefore;
    if (frames > 0) {
        state.counters["drawn"] = static_cast<double>(host->Backend().PresentedFrames() - drawnBefore) /
                                  static_cast<double>(frames);
    }
}
BENCHMARK(BM_GameScreenFrameWhileSliding)->Unit(benchmark::kMicrosecond);

// The board, the fourteen faces, the markers and the sounds, at a density in pixels per world unit:
// 57 for the 405 x 720 window, 152 for a 1080 x 1920 phone.
void BM_GameArtBuild(benchmark::State& state) {
    // The host installs the real font the faces are drawn with.
    auto host = AppBench::OffscreenHost(state, "app bench");
    if (!host) return;
    const float pixelsPerUnit = static_cast<float>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(App::Art::GameArt::Build(pixelsPerUnit));
    }
}
BENCHMARK(BM_GameArtBuild)->Arg(57)->Arg(152)->Unit(benchmark::kMillisecond);

}  // namespace
