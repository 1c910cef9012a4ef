// cchess-soak: many headless games with random settings and random players, checked move by move.
//   cchess-soak [--games N] [--seed S] [--start I] [--verbose]
#include <chrono>
#include <cstdio>

#include "SoakOptions.h"
#include "SoakRun.h"

int main(int argc, char** argv) {
    const SoakOptions options = SoakOptions::Parse(argc, argv);
    if (options.help) {
        std::printf("%s", SoakOptions::USAGE);
        return 0;
    }
    if (!options.errors.empty()) {
        for (const auto& error : options.errors)
            std::fprintf(stderr, "cchess-soak: %s\n", error.c_str());
        std::fprintf(stderr, "%s", SoakOptions::USAGE);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    SoakRun run;
    for (int i = options.start; i < options.start + options.games; ++i) {
        if (const auto fault = run.PlayGame(options.seed, i, options.verbose)) {
            std::fprintf(
                stderr,
                "cchess-soak: game %d: %s\ncchess-soak: replay with --seed %llu --start %d --games 1\n", i,
                fault->c_str(), static_cast<unsigned long long>(options.seed), i);
            return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto& t = run.Total();
    std::printf(
        "cchess-soak: %d games, %ld moves, %d undos, %d restarts, %d exits, %d pauses, %d random touches, "
        "no disagreement, %.1f s\n",
        t.games, t.moves, t.undos, t.restarts, t.exits, t.pauses, t.refused, seconds);
    return 0;
}
