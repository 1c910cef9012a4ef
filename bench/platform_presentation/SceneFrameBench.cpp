#include <benchmark/benchmark.h>

#include <string>

#include "Platform/Backends/Sdl/SdlHost.h"
#include "Platform/Graphics/Camera.h"
#include "Platform/Graphics/SceneRenderer.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/Graphics/TexturePainter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/VerticalLayoutGroup.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

std::shared_ptr<Sprite> Disc(int i) {
    auto t = Texture::Create(64, 64);
    TexturePainter p(*t);
    p.FillCircle(32, 32, 30, Color{1.0f, 0.85f - 0.05f * (i % 8), 0.6f, 1});
    p.StrokeCircle(32, 32, 25, 2, Color::Red());
    return Sprite::Create(t, 64);
}

// The frame the budget is for: 40 sprites (a board's worth of pieces) and 100 UI elements (images,
// texts and buttons in groups and a layout group), all visible.
void BuildTypicalScene(Scene& scene) {
    auto build = scene.BeginBuild();
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.AddComponent<Camera>().orthographicSize = 5;
    for (int i = 0; i < 40; ++i) {
        auto& piece = scene.CreateObject("Piece " + std::to_string(i));
        piece.transform().SetPosition({-2.5f + (i % 8) * 0.7f, -2.0f + (i / 8) * 0.7f, 0});
        auto& r = piece.AddComponent<SpriteRenderer>();
        r.sprite = Disc(i);
        r.sortingOrder = 4;
    }
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    auto& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    int elements = 0;
    for (int panelIndex = 0; panelIndex < 4; ++panelIndex) {
        auto& panel = scene.CreateObject("Panel", canvasObject);
        auto& rt = panel.AddComponent<RectTransform>();
        rt.SetAnchoredPosition({-400.0f + panelIndex * 270, 500});
        rt.SetSizeDelta({250, 900});
        panel.AddComponent<CanvasGroup>().alpha = 0.9f;
        panel.AddComponent<Image>().color = Color{0.1f, 0.1f, 0.1f, 0.6f};
        auto& layout = panel.AddComponent<VerticalLayoutGroup>();
        layout.spacing = 4;
        ++elements;
        while (elements < 25 * (panelIndex + 1)) {
            auto& row = scene.CreateObject("Row", panel);
            row.AddComponent<RectTransform>();
            if (elements % 3 == 0) {
                auto& text = row.AddComponent<Text>();
                text.SetText("按钮 Button " + std::to_string(elements));
                text.fontSize = 28;
            } else {
                row.AddComponent<Image>().color = Color{0.8f, 0.3f, 0.2f, 1};
                if (elements % 3 == 1) row.AddComponent<Button>();
            }
            ++elements;
        }
    }
}

std::unique_ptr<SdlHost> OffscreenHost() {
    SdlCommandLine options;
    options.offscreen = true;
    options.audio = false;
    return std::make_unique<SdlHost>(options, "bench");
}

// An offscreen host with the typical scene built and one frame shown, or null (the benchmark
// is then marked skipped) when no offscreen video could be had.
std::unique_ptr<SdlHost> HostWithTypicalScene(benchmark::State& state) {
    auto host = OffscreenHost();
    if (!host->Ok()) {
        state.SkipWithError(host->Error().c_str());
        return nullptr;
    }
    BuildTypicalScene(host->Scene());
    host->Frame(1.0 / 60);
    return host;
}

// The same scene drawn by a second video with SDL's own software renderer, for comparison.
std::unique_ptr<SdlVideo> SdlRendererVideo() {
    SdlVideo::Options options;
    options.offscreen = true;
    options.rasterizer = SdlVideo::Options::Rasterizer::SdlRenderer;
    return SdlVideo::Create(options);
}

// One whole frame: frame loop (event system, controls), layout, draw list, SDL render.
void BM_TypicalSceneFrame(benchmark::State& state) {
    auto host = HostWithTypicalScene(state);
    if (!host) return;
    for (auto _ : state)
        host->Frame(1.0 / 60);
    state.counters["quads"] = static_cast<double>(host->Backend().LastDrawList().Size());
}
BENCHMARK(BM_TypicalSceneFrame)->Unit(benchmark::kMicrosecond);

// Only turning the scene into its draw list (layout included), without rendering it.
void BM_TypicalSceneDrawListOnly(benchmark::State& state) {
    auto host = HostWithTypicalScene(state);
    if (!host) return;
    DrawList list;
    for (auto _ : state) {
        SceneRenderer::Build(host->Scene(), list);
        benchmark::DoNotOptimize(list.Size());
    }
}
BENCHMARK(BM_TypicalSceneDrawListOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Only the frame loop (components' updates, the event system), without drawing.
void BM_TypicalSceneUpdateOnly(benchmark::State& state) {
    auto host = HostWithTypicalScene(state);
    if (!host) return;
    for (auto _ : state)
        host->Runtime().Step(1.0 / 60);
}
BENCHMARK(BM_TypicalSceneUpdateOnly)->Unit(benchmark::kMicrosecond);

// Drawing a prepared draw list with SDL's renderer.
void BM_TypicalSceneRenderOnly(benchmark::State& state) {
    auto host = HostWithTypicalScene(state);
    if (!host) return;
    DrawList list;
    SceneRenderer::Build(host->Scene(), list);
    for (auto _ : state)
        host->Backend().Video().Present(list);
}
BENCHMARK(BM_TypicalSceneRenderOnly)->Unit(benchmark::kMicrosecond);

void BM_TypicalSceneRenderOnlyWithSdlRenderer(benchmark::State& state) {
    auto host = OffscreenHost();
    auto video = host->Ok() ? SdlRendererVideo() : nullptr;
    if (!video) {
        state.SkipWithError("no offscreen video");
        return;
    }
    BuildTypicalScene(host->Scene());
    host->Frame(1.0 / 60);
    DrawList list;
    SceneRenderer::Build(host->Scene(), list);
    for (auto _ : state)
        video->Present(list);
}
BENCHMARK(BM_TypicalSceneRenderOnlyWithSdlRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace
