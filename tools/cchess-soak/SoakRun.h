#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "App/Utils/GameBoardBuilder.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Log/LogCapture.h"

// Plays games on one headless scene the way impatient players would, and after every accepted move
// checks that the rules board, the piece views and the moves sent to the engine describe one
// position. A check that fails ends the run with its reason.
class SoakRun {
  public:
    SoakRun();

    struct Totals {
        int games = 0;
        long moves = 0;
        int undos = 0;
        int restarts = 0;
        int exits = 0;
        int pauses = 0;
        int refused = 0;
    };

    // One game from its own seed; the reason of the first disagreement, or nothing.
    std::optional<std::string> PlayGame(std::uint64_t seed, int index, bool verbose);
    const Totals& Total() const { return totals; }

  private:
    using Rng = std::mt19937_64;

    void ChooseSettings(Rng& rng);
    std::optional<std::string> AfterMove();
    std::optional<std::string> AfterEnd();
    std::optional<std::string> ViewsMatchBoard();
    std::optional<std::string> EngineMatchesBoard();
    // True when it took a move back.
    bool HumanTurn(Rng& rng);
    bool TryUndo();
    void Tap(const std::string& square);
    void Tap(float screenX, float screenY);
    bool StepUntil(const std::function<bool()>& done, double maxGameSeconds);
    bool Finish();
    // The last lines of the game's log, for the report of a disagreement.
    std::string RecentLog() const;

    Platform::HeadlessHost host;
    Platform::LogCapture log;
    App::Utils::GameBoardScene game;
    Totals totals;
    std::size_t objectBound = 0;
};
