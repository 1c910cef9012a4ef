// Plays many games of computer against computer through the engine driver and the rules core, and reports
// how they ended. Exits with 1 when any game failed (a refused move, a disagreement on mate, a missing best
// move, a hang). The report goes to standard error, since the engine writes its own UCCI lines to standard
// output. Usage:
//   enginelink_stress [--games N] [--red depth:D|time:S] [--black depth:D|time:S] [--max-plies N]
//                     [--game-timeout SECONDS]
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <string_view>

#include "CChess/Core/Utils/Log.h"
#include "ComputerGame.h"
#include "Platform/Log/Log.h"

namespace {

using EngineLinkTests::ComputerGameOutcome;
using EngineLinkTests::ComputerGameSettings;
using EngineLinkTests::ComputerSide;

bool ParseSide(std::string_view text, ComputerSide& side) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string kind(text.substr(0, colon));
    const int value = std::atoi(std::string(text.substr(colon + 1)).c_str());
    if (value <= 0) {
        return false;
    }
    if (kind == "depth") {
        side = ComputerSide{value, 0};
        return true;
    }
    if (kind == "time") {
        side = ComputerSide{0, value};
        return true;
    }
    return false;
}

struct Options {
    int games = 200;
    ComputerGameSettings settings{ComputerSide{1, 0}, ComputerSide{0, 1}};
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--games") {
            options.games = std::atoi(value);
        } else if (name == "--red") {
            if (!ParseSide(value, options.settings.red)) {
                return false;
            }
        } else if (name == "--black") {
            if (!ParseSide(value, options.settings.black)) {
                return false;
            }
        } else if (name == "--max-plies") {
            options.settings.maxPlies = std::atoi(value);
        } else if (name == "--game-timeout") {
            options.settings.timeout = std::chrono::seconds(std::atoi(value));
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && options.games > 0 && options.settings.maxPlies > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: enginelink_stress [--games N] [--red depth:D|time:S] [--black depth:D|time:S]"
                     " [--max-plies N] [--game-timeout SECONDS]\n";
        return 2;
    }
    // Every UCCI command and every board set-up is logged; keep the report readable.
    Platform::Log::SetStandardErrorEnabled(false);
    CChess::Core::SetLogSink({});

    std::cerr << "games: " << options.games << ", Red " << options.settings.red.Describe() << ", Black "
              << options.settings.black.Describe() << ", at most " << options.settings.maxPlies
              << " half-moves, openers alternate\n";
    std::map<std::string, int> ends;
    int failures = 0;
    long totalPlies = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int game = 0; game < options.games; ++game) {
        ComputerGameSettings settings = options.settings;
        settings.startColor = game % 2 == 0 ? CChess::Core::PieceColor::Red : CChess::Core::PieceColor::Black;
        const auto outcome = EngineLinkTests::PlayComputerGame(settings);
        ++ends[ComputerGameOutcome::EndName(outcome.end)];
        totalPlies += outcome.plies;
        if (outcome.end != ComputerGameOutcome::End::Failure) {
            continue;
        }
        ++failures;
        std::cerr << "game " << game + 1 << " failed after " << outcome.plies
                  << " half-moves: " << outcome.detail << "\n";
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();

    for (const auto& [end, count] : ends) {
        std::cerr << end << ": " << count << "\n";
    }
    std::cerr << "half-moves: " << totalPlies << ", wall time: " << seconds << " s\n";
    std::cerr << (failures == 0 ? "all games passed\n" : "FAILED\n");
    return failures == 0 ? 0 : 1;
}
