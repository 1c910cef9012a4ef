#include "TimeManager.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace chuhe {

namespace {

// In 64 bits: a clock near the int limit, lengthened by a quarter for pondering, would not fit.
TimeSplit capAndLengthen(std::int64_t proper, std::int64_t maximum, bool ponderTime) {
    if (ponderTime) proper += proper / 4;
    constexpr std::int64_t kLimit = std::numeric_limits<int>::max();
    const std::int64_t cap = 10 * proper;
    return {static_cast<int>(std::min(proper, kLimit)), static_cast<int>(std::min({maximum, cap, kLimit}))};
}

}  // namespace

TimeSplit TimeManager::forMovesToGo(int remaining, int movesToGo, bool ponderTime) {
    movesToGo = std::max(movesToGo, 1);
    const int proper = remaining / movesToGo;
    const int maximum = static_cast<int>(std::int64_t{remaining} * std::max(5, 11 - movesToGo) / 10);
    return capAndLengthen(proper, maximum, ponderTime);
}

TimeSplit TimeManager::forIncrement(int remaining, int increment, bool ponderTime) {
    return capAndLengthen(std::int64_t{remaining} / 20 + increment, remaining / 2, ponderTime);
}

std::int64_t TimeManager::now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TimeManager::start(const SearchLimits& limits) {
    mode_ = limits.goMode;
    ponder_ = limits.ponder;
    pruning_ = limits.pruning;
    nodeLimit_ = limits.nodeLimit;
    properTime_ = limits.properTime;
    maxTime_ = limits.maxTime;
    startTime_ = now();
}

std::int64_t TimeManager::elapsed() const {
    return now() - startTime_;
}

bool TimeManager::stopAfterDepth(std::int64_t nodes, int scoreDrop, int stableDepths) const {
    if (ponder_ || mode_ == GoMode::kDepth) return false;
    if (mode_ == GoMode::kTime && properTime_ >= maxTime_) {
        // The whole time is for this move and nothing is saved for later ones: begin another
        // depth while it has a fair chance to finish (each takes about twice the one before).
        std::int64_t budget = properTime_ * 11 / 20;
        if (scoreDrop <= 20 && stableDepths > 3) budget = properTime_ * 7 / 20;
        return elapsed() > budget;
    }
    std::int64_t budget = mode_ == GoMode::kNodes ? nodeLimit_ : properTime_;
    if (!pruning_) budget /= 2;
    if (scoreDrop <= 20) budget /= 2;
    if (stableDepths > 3) budget /= 2;
    const std::int64_t used = mode_ == GoMode::kNodes ? nodes : elapsed();
    return used > budget;
}

bool TimeManager::abandonDuringDepth(std::int64_t nodes) const {
    if (ponder_) return false;
    if (mode_ == GoMode::kNodes) return nodes > 4 * nodeLimit_;
    if (mode_ == GoMode::kTime) return elapsed() > maxTime_;
    return false;
}

}  // namespace chuhe
