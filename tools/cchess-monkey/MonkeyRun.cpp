/*
 * Runs random play sessions against the app and cuts a failing one down to a short list of
 * actions. A seed and an episode number fix both the setup and the random stream the actions are
 * drawn from; each action goes into a trace before it is played, so a failing trace ends with the
 * action that broke the check. Replaying needs no random numbers, only the trace, and shrinking is
 * built on it: it replays ever shorter candidates and keeps those that fail in the same way.
 */
#include "MonkeyRun.h"

#include "TempFolder.h"

#include <array>
#include <cstdio>
#include <random>

namespace Monkey {
namespace {

constexpr std::array<const char*, 6> AD_MODES{"fill", "nofill", "error", "slow", "showerror", "initerror"};
constexpr std::array<int, 5> SHORT_LIMITS{5, 15, 30, 60, 120};
// Every run of the app keeps its data in a folder of its own, removed afterwards.
constexpr const char* DATA_FOLDER_PREFIX = "cchess-monkey-";

// Out of 100 rolls, 0-39 give seat 0, 40-95 give 1 to 3 and 96-99 give 4 or 5.
int DrawSeat(std::mt19937_64& rng) {
    // Levels 4 and 5 search for seconds of real time; they come up, but less often.
    const int roll = static_cast<int>(rng() % 100);
    if (roll < 40) return 0;
    if (roll < 96) return 1 + static_cast<int>(rng() % 3);
    return 4 + static_cast<int>(rng() % 2);
}

// The detail text is left out of the comparison, as it may differ once other actions are gone.
bool SameCheck(const std::optional<Failure>& seen, const Failure& wanted) {
    return seen && seen->invariant == wanted.invariant && seen->check == wanted.check;
}

}  // namespace

// The order of the draws is part of the result: a draw added or moved changes the setups that
// later lines produce for the same seed.
EpisodeSetup DrawSetup(std::uint64_t seed, int episode) {
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                           static_cast<std::uint32_t>(episode)};
    std::mt19937_64 rng(sequence);
    EpisodeSetup setup;
    setup.seed = seed;
    setup.episode = episode;
    // Taken in turn, not drawn, so six episodes in a row cover every mode; episode 7 gets
    // "nofill".
    setup.adMode = AD_MODES[static_cast<std::size_t>(episode) % AD_MODES.size()];
    setup.consentStored = rng() % 5 != 0;
    setup.redPlayer = DrawSeat(rng);
    setup.blackPlayer = DrawSeat(rng);
    setup.timeOption = static_cast<int>(rng() % 4);
    if (rng() % 2 == 0) setup.limitSeconds = SHORT_LIMITS[rng() % SHORT_LIMITS.size()];
    return setup;
}

EpisodeResult RunEpisode(const EpisodeSetup& setup, int actions, const std::set<std::string>& ignored) {
    EpisodeResult result;
    result.trace.setup = setup;
    // The extra 1 gives the actions a stream apart from the one DrawSetup uses for the same seed
    // and episode.
    std::seed_seq sequence{static_cast<std::uint32_t>(setup.seed),
                           static_cast<std::uint32_t>(setup.seed >> 32),
                           static_cast<std::uint32_t>(setup.episode), 1u};
    MonkeyApp::Rng rng(sequence);
    const TempFolder folder(DATA_FOLDER_PREFIX);
    {
        MonkeyApp app(setup, folder.Path(), ignored);
        for (int i = 0; i < actions && !result.failure; ++i) {
            Action action = app.Draw(rng);
            result.trace.actions.push_back(action);
            result.failure = app.Play(action);
        }
        // Left to the end because the probe changes the app's state.
        if (!result.failure) result.failure = app.CheckLiveness();
        result.counts = app.Count();
    }
    return result;
}

EpisodeResult ReplayTrace(const Trace& trace, const std::set<std::string>& ignored, bool verbose) {
    EpisodeResult result;
    result.trace.setup = trace.setup;
    const TempFolder folder(DATA_FOLDER_PREFIX);
    {
        MonkeyApp app(trace.setup, folder.Path(), ignored);
        for (const Action& action : trace.actions) {
            result.trace.actions.push_back(action);
            result.failure = app.Play(action);
            if (verbose)
                std::fprintf(stderr, "%s -> %s\n", ActionText(action).c_str(), app.ScreenSummary().c_str());
            if (result.failure) break;
        }
        if (!result.failure) result.failure = app.CheckLiveness();
        result.counts = app.Count();
    }
    return result;
}

Trace Shrink(const Trace& trace, const Failure& failure, const std::set<std::string>& ignored, int replays) {
    Trace best = trace;
    std::size_t chunk = std::max<std::size_t>(1, best.actions.size() / 2);
    int runs = 0;
    while (runs < replays) {
        bool removed = false;
        for (std::size_t start = 0; start < best.actions.size() && runs < replays;) {
            Trace candidate = best;
            const auto first = candidate.actions.begin() + static_cast<std::ptrdiff_t>(start);
            // The last chunk may be short: with 5 actions, chunk 2 and start 4, one action is
            // removed.
            const auto count = std::min(chunk, candidate.actions.size() - start);
            candidate.actions.erase(first, first + static_cast<std::ptrdiff_t>(count));
            ++runs;
            const EpisodeResult replay = ReplayTrace(candidate, ignored);
            // On success `start` stays put, since the actions that followed have moved down into
            // its place.
            if (SameCheck(replay.failure, failure)) {
                // The actions after the failure are not needed either.
                best = replay.trace;
                removed = true;
            } else {
                start += chunk;
            }
        }
        // Chunks halve only after a pass that removed nothing, so 8 irreducible actions are tried
        // in chunks of 4, 2 and 1. An empty trace ends here too.
        if (chunk == 1 && !removed) break;
        if (!removed) chunk = std::max<std::size_t>(1, chunk / 2);
    }
    return best;
}

}  // namespace Monkey
