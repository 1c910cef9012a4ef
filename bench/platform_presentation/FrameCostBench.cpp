#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Platform/Backends/Sdl/SdlVideo.h"
#include "Platform/Graphics/DrawList.h"
#include "Platform/Graphics/SoftwareRasterizer.h"
#include "Platform/Graphics/TexturePainter.h"

using namespace Platform;

namespace {

constexpr int kWidth = 405;
constexpr int kHeight = 720;

struct Art {
    std::vector<std::shared_ptr<Texture>> textures;

    Art() {
        for (int i = 0; i < 8; ++i) {
            auto t = Texture::Create(64, 64);
            TexturePainter p(*t);
            p.FillCircle(32, 32, 30, Color{1.0f, 0.9f - 0.1f * i, 0.7f, 1.0f});
            p.StrokeCircle(32, 32, 26, 2, Color::Red());
            textures.push_back(t);
        }
    }
};

// 40 sprites and 100 UI quads, the frame the budget is set for.
DrawList TypicalFrame(const Art& art) {
    DrawList list;
    list.clearColor = Color{0.2f, 0.2f, 0.25f, 1};
    for (int i = 0; i < 40; ++i) {
        DrawCommand c;
        c.texture = art.textures[i % art.textures.size()].get();
        c.srcWidth = c.srcHeight = 64;
        c.x = static_cast<float>((i % 9) * 44);
        c.y = static_cast<float>(100 + (i / 9) * 44);
        c.width = c.height = 40;
        list.Add(c);
    }
    for (int i = 0; i < 100; ++i) {
        DrawCommand c;
        c.texture = (i % 2) ? art.textures[i % art.textures.size()].get() : nullptr;
        c.srcWidth = c.srcHeight = 64;
        c.x = static_cast<float>((i % 10) * 40);
        c.y = static_cast<float>(400 + (i / 10) * 30);
        c.width = 38;
        c.height = 26;
        c.color = Color{1, 1, 1, 0.8f};
        list.Add(c);
    }
    return list;
}

void Present(benchmark::State& state, SdlVideo::Options::Rasterizer rasterizer) {
    SdlVideo::Options options;
    options.offscreen = true;
    options.rasterizer = rasterizer;
    options.width = kWidth;
    options.height = kHeight;
    std::string error;
    auto video = SdlVideo::Create(options, &error);
    if (!video) {
        state.SkipWithError(error.c_str());
        return;
    }
    Art art;
    DrawList list = TypicalFrame(art);
    for (auto _ : state)
        video->Present(list);
    state.counters["quads"] = static_cast<double>(list.Size());
}
void BM_OffscreenPresentWithSdlRenderer(benchmark::State& state) {
    Present(state, SdlVideo::Options::Rasterizer::SdlRenderer);
}
BENCHMARK(BM_OffscreenPresentWithSdlRenderer)->Unit(benchmark::kMicrosecond);

void BM_OffscreenPresentWithSoftwareRasterizer(benchmark::State& state) {
    Present(state, SdlVideo::Options::Rasterizer::Software);
}
BENCHMARK(BM_OffscreenPresentWithSoftwareRasterizer)->Unit(benchmark::kMicrosecond);

void BM_SoftwareRasterizer(benchmark::State& state) {
    Art art;
    DrawList list = TypicalFrame(art);
    Texture target(kWidth, kHeight);
    for (auto _ : state) {
        SoftwareRasterizer::Execute(list, target);
        benchmark::DoNotOptimize(target.Data());
    }
}
BENCHMARK(BM_SoftwareRasterizer)->Unit(benchmark::kMicrosecond);

}  // namespace
