// One frame of a busy scene: 200 scene objects with an updating component each, 100 running
// stepped tasks and 100 running tweens. The smaller variants show what each part costs.
#include <benchmark/benchmark.h>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/Component.h"
#include "Platform/Tasks/WaitForNextFrame.h"
#include "Platform/Tasks/WaitForSeconds.h"
#include "Platform/Tweens/Tweens.h"

namespace {

struct Spinner : Platform::Component {
    float angle = 0;
    void Update() override {
        angle += 1.0f;
        transform().SetLocalRotation(angle);
    }

    Platform::Task EveryFrame() {
        while (true) {
            ++steps;
            co_await Platform::WaitForNextFrame{};
        }
    }

    Platform::Task EveryHalfSecond() {
        const Platform::WaitForSeconds half{0.5f};
        while (true) {
            ++steps;
            co_await half;
        }
    }

    int steps = 0;
};

void BuildScene(Platform::HeadlessHost& host, int objects, int tasks, int tweens) {
    auto& scene = host.Scene();
    auto& root = scene.CreateObject("Root");
    for (int i = 0; i < objects; ++i) {
        auto& object = scene.CreateObject("Piece" + std::to_string(i), root);
        auto& spinner = object.AddComponent<Spinner>();
        if (i < tasks) spinner.StartCoroutine(i % 2 == 0 ? spinner.EveryFrame() : spinner.EveryHalfSecond());
        if (i < tweens) {
            Platform::Tweens::Move(object.transform(), {static_cast<float>(i), 5, 0}, 0.4f + 0.01f * i)
                .SetEase(Platform::Ease::InOutQuad)
                .SetLoops(-1, Platform::LoopType::Yoyo);
        }
    }
    host.StepFrames(2);
}

void BM_Frame(benchmark::State& state) {
    Platform::HeadlessHost host;
    BuildScene(host, 200, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        host.Step(1.0 / 60.0);
    state.SetLabel(std::to_string(state.range(0)) + " tasks, " + std::to_string(state.range(1)) + " tweens");
}

BENCHMARK(BM_Frame)
    ->Args({0, 0})
    ->Args({100, 0})
    ->Args({0, 100})
    ->Args({100, 100})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
