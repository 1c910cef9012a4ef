// The cost of logging an analytics event on the frame loop, and how many events a second the
// background writer gets to disk.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "OrvoFirebase/Analytics/Scripts/Core/BaseEventAnalytics.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Log/Log.h"
#include "Platform/Services/Analytics/EventLog.h"

namespace {

std::filesystem::path FreshFolder() {
    std::random_device seed;
    auto folder = std::filesystem::temp_directory_path() / ("analytics-bench-" + std::to_string(seed()));
    std::filesystem::create_directories(folder);
    return folder;
}

const std::vector<OrvoFirebase::EventAnalytics::EventParameter> GAME_START = {
    {"player_red", "human"}, {"player_black", "computer_2"}, {"time_limit", "20"}};

// What the game pays per event on the frame loop: settings checks, name rules, the time stamp and
// the hand-over to the writer (the console echo off, as a release build would have it).
void BM_LogEventThreeParameters(benchmark::State& state) {
    const auto folder = FreshFolder();
    {
        Platform::HeadlessHost host;
        host.Runtime().UseDataFolder(folder);
        host.Runtime().Resources().RegisterText("EventAnalyticSettings",
                                                R"({"ShowLogEventOnConsole": false})");
        for (auto _ : state)
            OrvoFirebase::EventAnalytics::BaseEventAnalytics::LogEvent("game_start", GAME_START);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LogEventThreeParameters)->Repetitions(5)->ReportAggregatesOnly(true);

// Events a second through the whole log: accepted, written, flushed; the file rotates as it grows.
void BM_EventLogWriterThroughput(benchmark::State& state) {
    const auto folder = FreshFolder();
    const std::vector<Platform::Analytics::Parameter> parameters(GAME_START.begin(), GAME_START.end());
    constexpr int EVENTS_PER_ROUND = 10000;
    for (auto _ : state) {
        Platform::Analytics::EventLogOptions options;
        options.folder = folder;
        options.session = "bench";
        options.appVersion = "0.1.0";
        options.platform = "LinuxPlayer";
        options.utcNow = [] { return Platform::DateTime::FromParts(2026, 12, 23, 16, 26, 13, 123000); };
        Platform::Analytics::EventLog log(options);
        for (int i = 0; i < EVENTS_PER_ROUND; ++i)
            log.LogEvent("game_start", parameters);
        if (!log.Flush()) state.SkipWithError("the event log could not be written");
    }
    state.SetItemsProcessed(state.iterations() * EVENTS_PER_ROUND);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EventLogWriterThroughput)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
