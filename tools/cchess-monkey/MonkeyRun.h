#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "MonkeyApp.h"
#include "MonkeyTrace.h"

namespace Monkey {

struct EpisodeResult {
    Trace trace;
    Counts counts;
    std::optional<Failure> failure;
};

// The setup of episode `episode` of a run with `seed`: every ad mode, both consent paths, every
// player type on each side, every time option, and short clock limits now and then.
EpisodeSetup DrawSetup(std::uint64_t seed, int episode);

// Plays an episode of `actions` drawn actions on a fresh data folder, then the liveness probe.
EpisodeResult RunEpisode(const EpisodeSetup& setup, int actions, const std::set<std::string>& ignored);
// Plays a trace's actions on a fresh data folder until one breaks an invariant, then the probe.
// With `verbose`, each action and the screen after it go to the standard error.
EpisodeResult ReplayTrace(const Trace& trace, const std::set<std::string>& ignored, bool verbose = false);

// A shorter trace that breaks the same check: chunks of actions are removed, halving the chunk
// whenever no chunk of that size can go, while the replay still fails so. At most `replays` runs.
Trace Shrink(const Trace& trace, const Failure& failure, const std::set<std::string>& ignored, int replays);

}  // namespace Monkey
