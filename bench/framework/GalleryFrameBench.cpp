#include <benchmark/benchmark.h>

#include <memory>

#include "GalleryScene.h"
#include "Platform/Backends/Sdl/SdlHost.h"
#include "Platform/Core/Scene.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// The opening takes 0.25 s: fifteen frames at 60 per second.
constexpr int kOpeningFrames = 15;

std::unique_ptr<Platform::SdlHost> OffscreenHost() {
    Platform::SdlCommandLine options;
    options.offscreen = true;
    options.audio = false;
    return std::make_unique<Platform::SdlHost>(options, "framework bench");
}

// Frames of the gallery's heaviest screen: a popup with a dimmed background opening over a panel
// of 100 elements (frame loop, tweens, layout, draw list, offscreen render). After each opening the
// popup is removed and a new one opened, outside the timing.
void BM_GalleryPopupOpeningFrame(benchmark::State& state) {
    auto host = OffscreenHost();
    if (!host->Ok()) {
        state.SkipWithError(host->Error().c_str());
        return;
    }
    GalleryScene& gallery = GalleryScene::Build(host->Runtime());
    gallery.Show(GalleryScene::Screen::Popup);
    host->Frame(kFrame);
    Platform::Handle<Platform::GameObject> popup = gallery.OpenPopup();
    int frame = 0;
    size_t quads = 0;
    for (auto _ : state) {
        host->Frame(kFrame);
        if (++frame < kOpeningFrames) continue;
        state.PauseTiming();
        quads = host->Backend().LastDrawList().Size();
        host->Scene().Destroy(popup);
        host->Frame(kFrame);
        popup = gallery.OpenPopup();
        frame = 0;
        state.ResumeTiming();
    }
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_GalleryPopupOpeningFrame)->Unit(benchmark::kMicrosecond);

// The same screen with the popup open and still, for the cost of the scene alone.
void BM_GalleryPopupOpenFrame(benchmark::State& state) {
    auto host = OffscreenHost();
    if (!host->Ok()) {
        state.SkipWithError(host->Error().c_str());
        return;
    }
    GalleryScene& gallery = GalleryScene::Build(host->Runtime());
    gallery.Show(GalleryScene::Screen::Popup);
    gallery.OpenPopup();
    for (int i = 0; i < 30; ++i)
        host->Frame(kFrame);
    for (auto _ : state)
        host->Frame(kFrame);
    state.counters["quads"] = static_cast<double>(host->Backend().LastDrawList().Size());
}
BENCHMARK(BM_GalleryPopupOpenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
