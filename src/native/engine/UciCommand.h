#pragma once

// The console's UCI dialect, read into the engine's own command lines. Positions and moves are
// written alike in both protocols (files a-i, ranks 0-9, the FEN letters of either); what differs is
// the go limits (a clock per colour, movetime, infinite), the option names and the replies, which
// the console writes. Words are matched without regard to letter case.

#include <string>
#include <string_view>

namespace chuhe::ucci {

enum class UciKind {
    kIgnored,  // nothing to do (debug, register, an unknown word, an empty line)
    kUci,
    kIsReady,
    kNewGame,
    kSetOption,
    kPosition,
    kGo,
    kStop,
    kPonderHit,
    kQuit,
    kConsole,  // one of the console's own commands (d, perft, bench, status): as it is
};

struct UciCommand {
    UciKind kind = UciKind::kIgnored;
    // The engine's line for it: a setoption, position or go line ("" when there is none).
    std::string line;
    // A go whose best move waits for "stop" (infinite), or for "ponderhit" or "stop" (ponder),
    // when the search ends before that.
    bool infinite = false;
    bool ponder = false;
};

// Time kept back from a clock for the line to and from the GUI.
int clockMargin(int remaining);

// `sideToMove` (0 Red/white, 1 Black) picks the clock a go line's wtime or btime gives.
UciCommand readUciCommand(std::string_view line, int sideToMove);

}  // namespace chuhe::ucci
