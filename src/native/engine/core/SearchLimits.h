#pragma once

// The settings a search reads: what the front end's commands set (go limits, switches, the ban
// list, the book path). Zero-initialised means every switch off and no limit set.

#include <cstdint>
#include <string>

#include "Position.h"

namespace chuhe {

enum class GoMode : int { kDepth = 0, kNodes = 1, kTime = 2 };

struct SearchLimits {
    static constexpr int kMaxBanned = 1024;
    static constexpr int kMaxDepth = 32;

    bool ponder = false;  // time and node limits do not end the search
    bool draw = false;    // a draw offer is pending
    bool batch = false;   // no polling of standard input
    bool debug = false;
    bool useHash = false;
    bool useBook = false;
    bool pruning = false;    // null-move pruning
    bool knowledge = false;  // positional evaluation beyond material
    bool idle = false;       // sleep 1 ms at every limit check

    GoMode goMode = GoMode::kDepth;
    std::int64_t nodeLimit = 0;
    int pollMask = 0;
    int properTime = 0;  // milliseconds
    int maxTime = 0;     // milliseconds
    int randomMask = 0;

    int banCount = 0;
    Move banned[kMaxBanned] = {};

    std::string bookPath;
};

}  // namespace chuhe
