#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "App/Records/GameScreenAids.h"
#include "App/Scene/AppScene.h"
#include "OffscreenGameBench.h"
#include "Platform/Log/Log.h"
#include "Platform/Runtime/Runtime.h"

namespace {

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// A record as another program could write one: within the 1 MiB a record may have, with a Red
// player named by `nameBytes` bytes.
void WriteRecord(const std::filesystem::path& file, std::size_t nameBytes) {
    std::ofstream(file, std::ios::binary)
        << "[Game \"Chinese Chess\"]\n[Red \"" << std::string(nameBytes, 'A')
        << "\"]\n[Black \"Chuhe\"]\n[Result \"*\"]\n[Format \"ICCS\"]\n\n"
        << "1. H2-E2 *\n";
}

// Opening the list of saved games on the menu and drawing its frame, with five records in the
// folder whose Red player has a name of range(0) bytes (900 KB: what a hostile file can hold; 6: a
// real name). The counter is the process's peak resident memory: run one argument per process
// (--benchmark_filter) to read it for that argument alone.
void BM_SavedGamesListOfFiveRecords(benchmark::State& state) {
    Platform::Log::SetStandardErrorEnabled(false);
    const auto folder =
        std::filesystem::temp_directory_path() / ("cchess-list-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "records");
    for (int day = 0; day < 5; ++day) {
        WriteRecord(folder / "records" / ("2026122" + std::to_string(day) + "-1200_A_vs_Chuhe.pgn"),
                    static_cast<std::size_t>(state.range(0)));
    }
    {
        auto host = AppBench::OffscreenHost(state, "saved games bench");
        if (!host) return;
        host->Runtime().UseDataFolder(folder);
        auto app = App::Scenes::AppScene::Build(host->Runtime(), {std::string("en")});
        auto& aids = App::Records::GameScreenAids::AddTo(host->Runtime(), app);
        aids.offerOnStart = false;
        host->Frame(1.0 / 60.0);
        for (auto _ : state) {
            aids.OpenRecordList();
            host->Frame(1.0 / 60.0);
            aids.CloseRecordList();
        }
        state.counters["peak_resident_MiB"] = PeakResidentMiB();
    }
    std::filesystem::remove_all(folder);
    Platform::Log::SetStandardErrorEnabled(true);
}
BENCHMARK(BM_SavedGamesListOfFiveRecords)
    ->Arg(std::int64_t{900} * 1024)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
