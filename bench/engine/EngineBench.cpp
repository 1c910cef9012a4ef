// The engine's workloads in the game and its raw speed:
//   - the app's depth-1..3 searches from the start position, with the app's settings (book, hash,
//     pruning and knowledge off, full noise) and at full strength;
//   - a position command carrying 1024 moves;
//   - the console's fixed bench (nodes per second of search);
//   - timed searches of 1 s and 2 s, reported as how far they ran past their maximum time.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "TimeManager.h"
#include "UcciConsole.h"
#include "UcciEngine.h"

namespace {

using chuhe::ucci::UcciEngine;

void ignoreReply(const char*) {}

std::unique_ptr<UcciEngine> makeEngine(bool appSettings) {
    auto engine = std::make_unique<UcciEngine>();
    engine->setCallback(&ignoreReply);
    engine->setOutput(nullptr);
    engine->start();
    engine->newGame(nullptr, appSettings, !appSettings);
    engine->command("setoption batch on");
    return engine;
}

void BM_DepthFromStart(benchmark::State& state) {
    const bool appSettings = state.range(1) != 0;
    auto engine = makeEngine(appSettings);
    const std::string go = "go depth " + std::to_string(state.range(0));
    for (auto _ : state) {
        engine->command("position startpos");
        engine->command(go.c_str());
        benchmark::DoNotOptimize(engine->lastSearch().move);
    }
    state.counters["nodes"] = static_cast<double>(engine->lastSearch().nodes);
}
BENCHMARK(BM_DepthFromStart)
    ->ArgsProduct({{1, 2, 3}, {1, 0}})
    ->ArgNames({"depth", "app"})
    ->Unit(benchmark::kMillisecond);

void BM_PositionWith1024Moves(benchmark::State& state) {
    auto engine = makeEngine(true);
    std::string command = "position startpos moves";
    const char* cycle[] = {"h0g2", "h9g7", "g2h0", "g7h9"};
    for (int i = 0; i < 1024; ++i)
        command += std::string(" ") + cycle[i % 4];
    for (auto _ : state)
        engine->command(command.c_str());
    benchmark::DoNotOptimize(engine->position().key());
}
BENCHMARK(BM_PositionWith1024Moves)->Unit(benchmark::kMillisecond);

void BM_ConsoleBench(benchmark::State& state) {
    auto console = std::make_unique<chuhe::ucci::UcciConsole>();
    std::uint64_t nodes = 0;
    std::int64_t milliseconds = 0;
    for (auto _ : state) {
        const chuhe::ucci::BenchResult result = console->bench(chuhe::ucci::UcciConsole::kBenchDepth);
        nodes += result.nodes;
        milliseconds += result.milliseconds;
    }
    state.counters["nodes_per_second"] =
        milliseconds > 0 ? static_cast<double>(nodes) * 1000.0 / static_cast<double>(milliseconds) : 0.0;
}
BENCHMARK(BM_ConsoleBench)->Unit(benchmark::kMillisecond)->Iterations(3);

// Reported time is the wall time of the search; "overrun_ms" how far it went past its maximum.
void BM_TimedSearch(benchmark::State& state) {
    auto engine = makeEngine(state.range(1) != 0);
    const std::string go = "go time " + std::to_string(state.range(0));
    std::int64_t worstOverrun = 0;
    for (auto _ : state) {
        engine->command("position startpos moves h2e2 h9g7 h0g2 i9h9");
        const std::int64_t start = chuhe::TimeManager::now();
        engine->command(go.c_str());
        const std::int64_t overrun = chuhe::TimeManager::now() - start - engine->limits().maxTime;
        worstOverrun = std::max(worstOverrun, overrun);
    }
    state.counters["overrun_ms"] = static_cast<double>(worstOverrun);
}
BENCHMARK(BM_TimedSearch)
    ->ArgsProduct({{1000, 2000}, {1, 0}})
    ->ArgNames({"ms", "app"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
