#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SoakOptions {
    int games = 20;
    std::uint64_t seed = 1;
    // The first game's index: game i plays from the seed and i alone, so a failure replays with
    // --seed S --start i --games 1.
    int start = 0;
    bool verbose = false;
    bool help = false;
    std::vector<std::string> errors;

    static constexpr const char* USAGE =
        "usage: cchess-soak [--games N] [--seed S] [--start I] [--verbose] [--help]\n";
    static SoakOptions Parse(int argc, char** argv);
};
