#pragma once

// When a search stops: the split of a clock into a proper and a maximum time, and the rules that
// end an iterative deepening after a depth or abandon a depth half-way.

#include <cstdint>

#include "SearchLimits.h"

namespace chuhe {

struct TimeSplit {
    int proper;
    int maximum;
};

class TimeManager {
  public:
    // `remaining` milliseconds for `movesToGo` moves.
    static TimeSplit forMovesToGo(int remaining, int movesToGo, bool ponderTime);
    // `remaining` milliseconds plus `increment` per move.
    static TimeSplit forIncrement(int remaining, int increment, bool ponderTime);

    // Milliseconds on a monotonic clock (the search never goes by calendar seconds, whose steps
    // of a whole second would make a 1000 ms search end anywhere between 1 and 2 s).
    static std::int64_t now();

    void start(const SearchLimits& limits);
    std::int64_t elapsed() const;

    // After a completed depth: whether to begin another one. `scoreDrop` is the previous depth's
    // score minus this one's; `stableDepths` counts the depths the best move has stayed the same.
    bool stopAfterDepth(std::int64_t nodes, int scoreDrop, int stableDepths) const;
    // During a depth: whether the hard limit has been passed.
    bool abandonDuringDepth(std::int64_t nodes) const;

    void leavePonder() { ponder_ = false; }
    bool pondering() const { return ponder_; }

  private:
    GoMode mode_ = GoMode::kDepth;
    bool ponder_ = false;
    bool pruning_ = false;
    std::int64_t nodeLimit_ = 0;
    std::int64_t properTime_ = 0;
    std::int64_t maxTime_ = 0;
    std::int64_t startTime_ = 0;
};

}  // namespace chuhe
