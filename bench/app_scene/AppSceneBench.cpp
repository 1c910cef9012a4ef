#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "App/ComponentsUI/Others/LoadingDelayCover.h"
#include "App/ComponentsUI/Popups/PopupGamePause.h"
#include "App/Scene/AppScene.h"
#include "OffscreenGameBench.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Backends/Sdl/SdlHost.h"
#include "Platform/Core/Scene.h"
#include "Platform/Log/Log.h"
#include "Platform/Services/Ads/FullScreenAdView.h"
#include "Platform/Services/Ads/TestAdNetwork.h"
#include "Platform/Services/Consent/ConsentService.h"

namespace {

using AppBench::SLIDES;

// Frames of 1/60 s until `done`, giving up after `limit` of real time (the ad network and the
// consent service answer on their own threads).
template <class Done>
bool FramesUntil(Platform::SdlHost& host, Done done, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        host.Frame(1.0 / 60.0);
    }
    return true;
}

// A returning player's way to the game screen: consent given on an earlier run, the loading cover
// gone, Start, the menu's interstitial closed as soon as it can be. Without this the frame would be
// measured under the consent form and the opaque loading cover, a frame no player sees.
bool ReachGameScreen(benchmark::State& state, Platform::SdlHost& host, App::Scenes::AppSceneHandles& app) {
    using Platform::Consent::ConsentService;
    auto& prefs = host.Runtime().Prefs();
    prefs.SetInt(ConsentService::ChoiceKey, 1);
    prefs.SetInt(ConsentService::StatusKey, static_cast<int>(Platform::Consent::ConsentStatus::Obtained));
    prefs.SetInt(ConsentService::RegionKey, 1);
    // Quick ads to get there; the network's usual answers again for the benchmarks after this one.
    struct UsualAdsAfterwards {
        Platform::Ads::AdSimulatorSettings usual = Platform::Ads::TestAdNetwork::Current().Settings();
        ~UsualAdsAfterwards() { Platform::Ads::TestAdNetwork::Current().Settings() = usual; }
    } restore;
    auto& network = Platform::Ads::TestAdNetwork::Current().Settings();
    network.loadLatencySeconds = 0.05;
    network.closeCountdownSeconds = 0.05;
    app = App::Scenes::AppScene::Build(host.Runtime(), {std::string("en")});
    auto& scene = host.Scene();
    host.Frame(1.0 / 60.0);  // the menu puts the cover up on its first frame
    if (!FramesUntil(
            host, [&] { return scene.FindFirstObjectOfType<App::UI::LoadingDelayCover>() == nullptr; },
            std::chrono::seconds(20))) {
        state.SkipWithError("the loading cover stayed");
        return false;
    }
    // Two players at the board: nothing searches while the frames are measured.
    auto& gameState = *app.game.gameState;
    gameState.playerRedType = gameState.playerBlackType = CChess::Core::PlayerType::Human;
    app.menu->OnBtnStartGameClicked();
    for (int i = 0; i < 10; ++i)
        host.Frame(1.0 / 60.0);
    if (auto* ad = scene.FindFirstObjectOfType<Platform::Ads::FullScreenAdView>()) {
        Platform::Handle<Platform::Ads::FullScreenAdView> view = *ad;
        if (!FramesUntil(
                host, [&] { return !view || view->CanClose(); }, std::chrono::seconds(10))) {
            state.SkipWithError("the interstitial could not be closed");
            return false;
        }
        if (view) view->Close();
    }
    if (!FramesUntil(
            host,
            [&] {
                return app.btnPause->gameObject().activeInHierarchy() &&
                       !scene.FindFirstObjectOfType<Platform::Ads::FullScreenAdView>();
            },
            std::chrono::seconds(10))) {
        state.SkipWithError("the game screen did not show");
        return false;
    }
    for (int i = 0; i < 30; ++i)
        host.Frame(1.0 / 60.0);
    return true;
}

// The whole app's frame on the game screen, offscreen at 405 x 720: a piece always sliding, and
// every 20 frames the pause popup opening (or closing again), with the menu, the settings screen
// and the banner in the scene.
void BM_AppGameFrameSlidingWithPopup(benchmark::State& state) {
    Platform::Log::SetStandardErrorEnabled(false);
    auto host = AppBench::OffscreenHost(state, "app scene bench");
    if (!host) return;
    const bool withPopups = state.range(0) != 0;
    App::Scenes::AppSceneHandles app;
    if (!ReachGameScreen(state, *host, app)) return;
    app.game.board->BoardListener = nullptr;  // the board moves on its own here
    std::size_t next = 0;
    int frame = 0;
    for (auto _ : state) {
        if (!app.game.board->IsMoving()) {
            app.game.board->MovePiece(SLIDES[next].first, SLIDES[next].second);
            next = (next + 1) % SLIDES.size();
        }
        if (withPopups && ++frame % 20 == 0) {
            if (auto* popup = host->Scene().FindFirstObjectOfType<App::UI::PopupGamePause>()) {
                popup->OnBtnResumeClicked();
            } else {
                app.gameUI->OnBtnPauseClicked();
            }
        }
        host->Frame(1.0 / 60.0);
    }
    Platform::Log::SetStandardErrorEnabled(true);
}
// Argument 1: with the popup opening and closing; 0: the slide alone.
BENCHMARK(BM_AppGameFrameSlidingWithPopup)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// From nothing to the first drawn frame offscreen: the SDL host, the procedural art of the board,
// the pieces and every screen, the scene, the engine's start and the first frame.
void BM_StartupToFirstFrame(benchmark::State& state) {
    Platform::Log::SetStandardErrorEnabled(false);
    for (auto _ : state) {
        auto host = AppBench::OffscreenHost(state, "app scene bench");
        if (!host) return;
        App::Scenes::AppScene::Build(host->Runtime(), {std::string("en")});
        host->Frame(1.0 / 60.0);
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
    Platform::Log::SetStandardErrorEnabled(true);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Ten whole games of the computer against itself (level 1) through the app's own end-of-game popup
// and its Restart, headless; the counter is the process's resident memory afterwards.
void BM_TenGamesResidentMemory(benchmark::State& state) {
    Platform::Log::SetStandardErrorEnabled(false);
    for (auto _ : state) {
        Platform::HeadlessHost host;
        host.Runtime().ScreenInfo().Resize(405, 720);
        auto app = App::Scenes::AppScene::Build(host.Runtime(), {std::string("en")});
        auto& gameState = *app.game.gameState;
        gameState.playerRedType = gameState.playerBlackType = CChess::Core::PlayerType::Computer;
        gameState.playerRedStrength = gameState.playerBlackStrength = 1;
        host.Step();
        app.menu->OnBtnStartGameClicked();
        int ended = 0;
        bool restarting = false;  // from Restart until the new game has begun
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
        while (ended < 10 && std::chrono::steady_clock::now() < deadline) {
            host.Step(0.05);
            // The game's interstitial before each new game, closed once it can be.
            if (auto* ad = host.Scene().FindFirstObjectOfType<Platform::Ads::FullScreenAdView>()) {
                if (ad->CanClose()) ad->Close();
            }
            auto* popup = host.Scene().FindFirstObjectOfType<App::UI::PopupGamePause>();
            if (popup != nullptr && gameState.isGameEnd && !restarting) {
                popup->OnBtnRestartClicked();
                restarting = true;
                ++ended;
            }
            if (restarting && !gameState.isGameEnd) restarting = false;
        }
        state.counters["games"] = ended;
        state.counters["resident_MiB"] = ResidentMiB();
    }
    Platform::Log::SetStandardErrorEnabled(true);
}
BENCHMARK(BM_TenGamesResidentMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
