// cchess-monkey: the whole app under random use, with invariants checked after every action.
//   cchess-monkey [--episodes N] [--seed S] [--actions-per-episode K] [--jobs J] [--first-episode I]
//                 [--ignore CHECK]... [--trace-dir DIR] [--shrink-runs R]
//   cchess-monkey --replay FILE [--verbose] [--ignore CHECK]...
// A failure prints the seed, the episode, the broken invariant and the action list shrunk to a short
// one that still fails, written to DIR/cchess-monkey-S-I.trace for --replay.
#include <fmt/format.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CChess/Core/Utils/Log.h"
#include "MonkeyRun.h"
#include "MonkeyTrace.h"
#include "Platform/Backends/Headless/ChildProcess.h"

namespace {

// The options --worker, --stride and --counts-file are not listed: Parse knows them, but it is
// RunInJobs that passes them to the processes it starts.
constexpr const char* USAGE =
    "usage: cchess-monkey [--episodes N] [--seed S] [--actions-per-episode K] [--jobs J]\n"
    "                     [--first-episode I] [--ignore CHECK]... [--trace-dir DIR] [--shrink-runs R]\n"
    "       cchess-monkey --replay FILE [--verbose] [--ignore CHECK]...\n"
    "checks: liveness, two-popups, hidden-popup, time-frozen, board-agrees, clock-runs, kept-game,\n"
    "        prefs, records, analytics\n";
// What a worker process writes to its counts file, read by the process that started it.
constexpr const char* COUNTS_TAG = "cchess-monkey-counts";

// The defaults here are what a plain run uses. Parse collects complaints in `errors` instead of
// stopping at the first, and main refuses to run unless that list is empty.
struct Options {
    int episodes = 20;
    std::uint64_t seed = 1;
    int actions = 200;
    int jobs = 1;
    int firstEpisode = 0;
    // A worker plays every stride-th episode from the first, so that long ones spread over workers.
    int stride = 1;
    int shrinkRuns = 400;
    std::set<std::string> ignored;
    std::string replay;
    std::string traceDir = ".";
    // Used only together with `worker`: main writes the totals there for the parent process to
    // read.
    std::string countsFile;
    bool worker = false;
    bool verbose = false;
    bool help = false;
    std::vector<std::string> errors;
};

// std::stoll throws on text that doesn't start with a number or doesn't fit a long long, and the
// catch turns that into false. `used` is the number of characters read, so "12x" (2 of 3) is
// refused. `value` is written only on success.
template <class T>
bool ReadNumber(const std::string& text, T& value, T low) {
    try {
        std::size_t used = 0;
        const long long parsed = std::stoll(text, &used);
        if (used != text.size() || parsed < static_cast<long long>(low)) return false;
        value = static_cast<T>(parsed);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves `i` past it. The branches below
        // test the name before calling this, so && keeps an option that doesn't match from using
        // up an argument.
        const auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                options.errors.push_back(arg + " needs a value");
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--worker") {
            options.worker = true;
        } else if (arg == "--episodes" && value(text)) {
            if (!ReadNumber(text, options.episodes, 1))
                options.errors.push_back("--episodes: a number from 1");
        } else if (arg == "--seed" && value(text)) {
            // The type is spelled out because the literal 0 is an int and would clash with the
            // type deduced from the seed.
            if (!ReadNumber<std::uint64_t>(text, options.seed, 0))
                options.errors.push_back("--seed: a number");
        } else if (arg == "--actions-per-episode" && value(text)) {
            if (!ReadNumber(text, options.actions, 1))
                options.errors.push_back("--actions-per-episode: from 1");
        } else if (arg == "--jobs" && value(text)) {
            if (!ReadNumber(text, options.jobs, 1)) options.errors.push_back("--jobs: a number from 1");
        } else if (arg == "--first-episode" && value(text)) {
            if (!ReadNumber(text, options.firstEpisode, 0))
                options.errors.push_back("--first-episode: from 0");
        } else if (arg == "--stride" && value(text)) {
            if (!ReadNumber(text, options.stride, 1)) options.errors.push_back("--stride: a number from 1");
        } else if (arg == "--shrink-runs" && value(text)) {
            if (!ReadNumber(text, options.shrinkRuns, 0)) options.errors.push_back("--shrink-runs: from 0");
        } else if (arg == "--ignore" && value(text)) {
            // Adds to the set, so --ignore can be repeated, and naming a check twice changes
            // nothing.
            options.ignored.insert(text);
        } else if (arg == "--replay" && value(text)) {
            options.replay = text;
        } else if (arg == "--counts-file" && value(text)) {
            options.countsFile = text;
        } else if (arg == "--trace-dir" && value(text)) {
            options.traceDir = text;
        } else if (text.empty()) {
            options.errors.push_back("unknown option " + arg);
        }
    }
    return options;
}

// Filled in two ways: by Add for episodes played in this process, and by TakeWorkerCounts from
// what a worker wrote. A new field has to go through both, and through the counts line that main
// writes.
struct Totals {
    long episodes = 0;
    long actions = 0;
    long gamesStarted = 0;
    long gamesEnded = 0;
    std::set<std::string> adModes;
    long failures = 0;

    // An episode adds at most one failure. RunInJobs also counts a worker that didn't start or
    // left no counts, so `failures` can exceed the episodes that failed.
    void Add(const Monkey::EpisodeResult& result) {
        ++episodes;
        actions += result.counts.actions;
        gamesStarted += result.counts.gamesStarted;
        gamesEnded += result.counts.gamesEnded;
        adModes.insert(result.trace.setup.adMode);
        if (result.failure) ++failures;
    }

    // The names come sorted and joined by commas without blanks, as in "fill,slow", so they stay
    // one field of the counts line. "-" stands for none, because an empty field would make the
    // reader's >> fail and lose the whole line.
    std::string Modes() const {
        std::string text;
        for (const auto& mode : adModes)
            text += (text.empty() ? "" : ",") + mode;
        return text.empty() ? "-" : text;
    }
};

// Reports go to the standard error in one piece each (workers share it); the standard output
// carries the summary and whatever the engine prints of its searches.
void Say(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

// result.failure must be set, as it is read without a test. Shrinking replays the episode up to
// shrinkRuns times, so this can take far longer than the episode did. The file name holds the seed
// and the episode, which keeps workers on different episodes from writing to the same file.
void ReportFailure(const Options& options, const Monkey::EpisodeResult& result) {
    const auto& setup = result.trace.setup;
    const Monkey::Trace shrunk =
        Monkey::Shrink(result.trace, *result.failure, options.ignored, options.shrinkRuns);
    const std::string text = Monkey::WriteTrace(shrunk);
    const auto file = std::filesystem::path(options.traceDir) /
                      fmt::format("cchess-monkey-{}-{}.trace", setup.seed, setup.episode);
    // The stream is a temporary that closes at the end of this statement, so the file is written
    // out before the report names it.
    std::ofstream(file) << text;
    Say(
        fmt::format("cchess-monkey: seed {} episode {}: {}\n"
                    "cchess-monkey: after {} actions; shrunk to {}, written to {} (--replay it):\n{}",
                    setup.seed, setup.episode, result.failure->Text(), result.trace.actions.size(),
                    shrunk.actions.size(), file.string(), text));
}

// Returns the exit status: 0 when the trace plays through, 1 when an invariant breaks, 2 when the
// file can't be read or parsed.
int Replay(const Options& options) {
    std::ifstream in(options.replay, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cchess-monkey: cannot read %s\n", options.replay.c_str());
        return 2;
    }
    std::ostringstream text;
    // An empty file puts nothing into `text`, and ParseTrace then reports it as an empty trace.
    text << in.rdbuf();
    std::string error;
    const auto trace = Monkey::ParseTrace(text.str(), error);
    if (!trace) {
        std::fprintf(stderr, "cchess-monkey: %s: %s\n", options.replay.c_str(), error.c_str());
        return 2;
    }
    const auto result = Monkey::ReplayTrace(*trace, options.ignored, options.verbose);
    if (result.failure) {
        // The two counts come from different traces: the first from the one the replay gave back,
        // the second from the one in the file.
        Say(fmt::format("cchess-monkey: {}: action {} of {}: {}\n", options.replay,
                        result.trace.actions.size(), trace->actions.size(), result.failure->Text()));
        return 1;
    }
    std::printf("cchess-monkey: %s: %zu actions, no failure\n", options.replay.c_str(),
                trace->actions.size());
    return 0;
}

// `count` episodes from `first`, every `stride`-th, in this process.
Totals RunHere(const Options& options, int first, int count, int stride) {
    Totals totals;
    for (int index = 0; index < count; ++index) {
        // With first 2, stride 3 and count 3 this plays episodes 2, 5 and 8.
        const int episode = first + index * stride;
        const auto began = std::chrono::steady_clock::now();
        // The setup is drawn from the seed and the episode number alone, not from the worker or
        // the position in this loop, so splitting a run differently asks for the same setups.
        const auto result =
            Monkey::RunEpisode(Monkey::DrawSetup(options.seed, episode), options.actions, options.ignored);
        // Printed before any shrinking, so the time shown is that of the episode itself.
        if (options.verbose) {
            const auto& setup = result.trace.setup;
            Say(fmt::format("cchess-monkey: episode {}: {} actions, ads {}, players {} {}, {:.1f} s\n",
                            episode, result.counts.actions, setup.adMode, setup.redPlayer, setup.blackPlayer,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count()));
        }
        // Only the episode as first played is counted; the replays that ReportFailure makes while
        // shrinking don't enter the totals.
        totals.Add(result);
        if (result.failure) ReportFailure(options, result);
    }
    return totals;
}

// The command line of a worker, which is this same program started again. Parse must know each
// option named here, and an option that changes how episodes are played has to be added here, or
// workers fall back to its default.
std::vector<std::string> WorkerArguments(const Options& options, int first, int count, int stride,
                                         const std::filesystem::path& countsFile) {
    std::vector<std::string> arguments{Platform::ChildProcess::SelfPath(),
                                       "--worker",
                                       "--seed",
                                       std::to_string(options.seed),
                                       "--first-episode",
                                       std::to_string(first),
                                       "--episodes",
                                       std::to_string(count),
                                       "--stride",
                                       std::to_string(stride),
                                       "--actions-per-episode",
                                       std::to_string(options.actions),
                                       "--shrink-runs",
                                       std::to_string(options.shrinkRuns),
                                       "--trace-dir",
                                       options.traceDir,
                                       "--counts-file",
                                       countsFile.string()};
    // Parse takes one check for each --ignore, so the option is repeated for every name.
    for (const auto& check : options.ignored) {
        arguments.push_back("--ignore");
        arguments.push_back(check);
    }
    return arguments;
}

// Adds a worker's counts, read from its counts file.
bool TakeWorkerCounts(const std::filesystem::path& file, Totals& totals) {
    // If the file doesn't exist, the first getline fails and the result is false, which RunInJobs
    // reports as a worker without counts.
    std::ifstream lines(file);
    std::string line;
    bool counted = false;
    while (std::getline(lines, line)) {
        // With 0 as the last position to try, rfind can only match at the start of the line, so
        // this is a prefix test.
        if (line.rfind(COUNTS_TAG, 0) != 0) continue;
        std::istringstream fields(line.substr(std::string(COUNTS_TAG).size()));
        long episodes = 0, actions = 0, started = 0, ended = 0, failures = 0;
        std::string modes;
        // The fields must come in the order main writes them. Nothing is added until all six have
        // been read, so a line cut short leaves the totals untouched.
        if (fields >> episodes >> actions >> started >> ended >> failures >> modes) {
            totals.episodes += episodes;
            totals.actions += actions;
            totals.gamesStarted += started;
            totals.gamesEnded += ended;
            totals.failures += failures;
            std::istringstream list(modes);
            for (std::string mode; std::getline(list, mode, ',');)
                if (mode != "-") totals.adModes.insert(mode);
            counted = true;
        }
    }
    return counted;
}

// Deals the episodes out in turn, with the number of jobs as the stride. Ten episodes from 0 in 4
// jobs give counts of 3, 3, 2 and 2: job 0 plays 0, 4, 8, job 1 plays 1, 5, 9, job 2 plays 2, 6
// and job 3 plays 3, 7.
Totals RunInJobs(const Options& options) {
    Totals totals;
    struct Worker {
        Platform::ChildProcess process;
        std::filesystem::path countsFile;
    };
    std::vector<Worker> workers;
    std::random_device entropy;
    // A random part in the name keeps runs going on at the same time from sharing counts files in
    // the temporary folder; the job number added below tells the workers of one run apart.
    const std::string runName = fmt::format("cchess-monkey-counts-{:08x}", entropy());
    // With more jobs than episodes some workers would get a count of 0, which Parse refuses for
    // --episodes. Parse also holds both numbers to at least 1, so the division below is never by
    // zero.
    const int jobs = std::min(options.jobs, options.episodes);
    for (int job = 0; job < jobs; ++job) {
        const int count = options.episodes / jobs + (job < options.episodes % jobs ? 1 : 0);
        const auto countsFile = std::filesystem::temp_directory_path() / fmt::format("{}-{}", runName, job);
        std::string error;
        auto child = Platform::ChildProcess::Start(
            WorkerArguments(options, options.firstEpisode + job, count, jobs, countsFile), error);
        // A worker that can't be started counts as a failure, so the run ends with status 1 even
        // if the others find nothing. Its share of the episodes isn't played.
        if (!child) {
            Say("cchess-monkey: " + error + "\n");
            ++totals.failures;
            continue;
        }
        workers.push_back({std::move(*child), countsFile});
    }
    // A separate loop, so that all workers are started before the first wait; waiting in the loop
    // above would run them one after another.
    for (auto& worker : workers) {
        // The counts are read only after the wait, because a worker writes them at its very end.
        // The status itself decides nothing: a worker that found a failure ends with 1 and still
        // has good counts.
        const int status = worker.process.Wait();
        if (!TakeWorkerCounts(worker.countsFile, totals)) {
            Say(fmt::format("cchess-monkey: a worker ended without its counts (status {})\n", status));
            ++totals.failures;
        }
        // With an error code remove doesn't throw over a file it can't delete, so a leftover file
        // doesn't stop the remaining workers from being collected.
        std::error_code ignored;
        std::filesystem::remove(worker.countsFile, ignored);
    }
    return totals;
}

}  // namespace

// The exit status is 0 when nothing failed, 1 after a failure and 2 for a bad command line or
// trace file. --help comes before the check for errors, so it works next to a wrong option.
int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    if (options.help) {
        std::printf("%s", USAGE);
        return 0;
    }
    if (!options.errors.empty()) {
        for (const auto& error : options.errors)
            std::fprintf(stderr, "cchess-monkey: %s\n", error.c_str());
        std::fprintf(stderr, "%s", USAGE);
        return 2;
    }
    // The rules core's diagnostics would bury the reports.
    CChess::Core::SetLogSink({});
    if (!options.replay.empty()) return Replay(options);
    const auto started = std::chrono::steady_clock::now();
    // `worker` is tested first so that a worker always plays its episodes itself and never starts
    // processes of its own.
    const Totals totals = options.worker || options.jobs == 1
                              ? RunHere(options, options.firstEpisode, options.episodes, options.stride)
                              : RunInJobs(options);
    // A worker leaves its totals in the counts file and prints no summary; the parent adds them up
    // and prints one for the whole run. The temporary stream closes with the statement, so the
    // line is written out before the process ends.
    if (options.worker) {
        std::ofstream(options.countsFile)
            << fmt::format("{} {} {} {} {} {} {}\n", COUNTS_TAG, totals.episodes, totals.actions,
                           totals.gamesStarted, totals.gamesEnded, totals.failures, totals.Modes());
        return totals.failures == 0 ? 0 : 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The seed is cast because std::uint64_t is unsigned long on some platforms, while %llu needs
    // unsigned long long.
    std::printf(
        "cchess-monkey: seed %llu, %ld episodes, %ld actions, %ld games started, %ld ended, ad modes %s, "
        "%ld failures, %.1f s\n",
        static_cast<unsigned long long>(options.seed), totals.episodes, totals.actions, totals.gamesStarted,
        totals.gamesEnded, totals.Modes().c_str(), totals.failures, seconds);
    return totals.failures == 0 ? 0 : 1;
}
