/*
 * Turns a trace into text and back. WriteTrace prints the header, the setup lines and one line per
 * action. ParseTrace walks text line by line, insists on the header first and hands each later
 * line to a LineReader, which fills the Trace that ParseTrace owns. Problems travel back as
 * strings, empty meaning good, and ParseTrace puts the line number in front. The keywords are
 * spelled out separately in the writer and the reader, so both must change together or a written
 * trace can't be replayed.
 */
#include "MonkeyTrace.h"

#include <fmt/format.h>
#include <array>
#include <charconv>
#include <cmath>

namespace Monkey {
namespace {

// The reader accepts only these names, while WriteTrace prints adMode unchecked: a mode that is
// drawn but not listed here would give a trace that ParseTrace refuses.
constexpr std::array<std::string_view, 6> AD_MODES{"fill", "nofill",    "error",
                                                   "slow", "showerror", "initerror"};
// Far beyond any episode; a longer list is not a trace the monkey wrote.
constexpr std::size_t MAX_ACTIONS = 100000;
constexpr double MAX_SECONDS = 100000.0;
// Stored options the monkey writes, damaged ones included; beyond this a value is a typing error.
constexpr int MAX_OPTION = 1000;

// The result is a view into `text`, not a copy. Dropping \r as well lets a trace saved with
// Windows line ends compare equal to the header and end in a clean number.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The line's words after its keyword, split at blanks.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        auto end = text.find_first_of(" \t", start);
        if (end == std::string_view::npos) end = text.size();
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// The whole word must be the number: for "12x" from_chars stops before the x, so `end` falls short
// and the result is none. A value too large for T sets `error` and is refused too.
template <class T>
std::optional<T> Number(std::string_view word) {
    T value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    // from_chars also reads "inf" and "nan". A NaN must be stopped here, since it is neither below
    // `low` nor above `high` and would pass Bounded.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// Both limits are allowed values. The type of the limits picks the overload: 0 and 8 read a whole
// number, 0.0 and 1.0 a fraction.
std::optional<int> Bounded(std::string_view word, int low, int high) {
    const auto value = Number<int>(word);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

std::optional<double> Bounded(std::string_view word, double low, double high) {
    const auto value = Number<double>(word);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

// The shortest text that reads back as the same number.
std::string Exact(double value) {
    return fmt::format("{}", value);
}

// Holds only a reference, so the Trace must outlive it. A setup line may stand anywhere after the
// header, a repeated one overwrites the earlier, and one left out keeps the default of
// EpisodeSetup.
class LineReader {
  public:
    explicit LineReader(Trace& trace) : trace(trace) {}

    // Empty when the line is good, else why not.
    std::string Read(std::string_view keyword, const std::vector<std::string_view>& args,
                     std::string_view rest) {
        auto& setup = trace.setup;
        if (keyword == "seed") {
            // For "seed 7 episode 12" the arguments are "7", "episode" and "12", so the middle one
            // is a fixed word to check and not a value.
            if (args.size() != 3 || args[1] != "episode") return "expected: seed S episode N";
            const auto seed = Number<std::uint64_t>(args[0]);
            const auto episode = Bounded(args[2], 0, 1 << 30);
            if (!seed || !episode) return "bad seed or episode";
            setup.seed = *seed;
            setup.episode = *episode;
            return {};
        }
        if (keyword == "ads") {
            if (args.size() != 1) return "expected: ads MODE";
            for (const auto mode : AD_MODES) {
                if (args[0] == mode) {
                    setup.adMode = std::string(mode);
                    return {};
                }
            }
            return "unknown ad mode";
        }
        if (keyword == "consent") {
            if (args.size() != 1 || (args[0] != "stored" && args[0] != "ask"))
                return "expected: consent stored|ask";
            setup.consentStored = args[0] == "stored";
            return {};
        }
        if (keyword == "players") {
            if (args.size() != 2) return "expected: players RED BLACK";
            const auto red = Bounded(args[0], -MAX_OPTION, MAX_OPTION);
            const auto black = Bounded(args[1], -MAX_OPTION, MAX_OPTION);
            if (!red || !black) return "bad player type";
            setup.redPlayer = *red;
            setup.blackPlayer = *black;
            return {};
        }
        if (keyword == "time") {
            // The size is tested first because args[0] doesn't exist on a bare "time" line; both a
            // wrong count and a bad number end in the same message.
            const auto option = args.size() == 1 ? Bounded(args[0], -MAX_OPTION, MAX_OPTION) : std::nullopt;
            if (!option) return "expected: time OPTION";
            setup.timeOption = *option;
            return {};
        }
        if (keyword == "limit") {
            const auto seconds = args.size() == 1 ? Bounded(args[0], 1, 1 << 20) : std::nullopt;
            if (!seconds) return "expected: limit SECONDS (1 or more)";
            setup.limitSeconds = *seconds;
            return {};
        }
        // Whatever is no setup keyword is tried as an action, so misspelled setup lines are also
        // reported from there as unknown.
        return ReadAction(keyword, args, rest);
    }

  private:
    // Fills a local Action and appends it only once its arguments have passed, so a refused line
    // leaves the action list as it was.
    std::string ReadAction(std::string_view keyword, const std::vector<std::string_view>& args,
                           std::string_view rest) {
        if (trace.actions.size() >= MAX_ACTIONS) return "too many actions";
        Action action;
        if (keyword == "tap") {
            if (rest.empty()) return "expected: tap PATH";
            action.kind = ActionKind::Tap;
            // The path is taken from `rest` and not from the split words, so that a scene name
            // with blanks in it comes through unchanged.
            action.path = std::string(rest);
        } else if (keyword == "board") {
            const auto column = args.size() == 2 ? Bounded(args[0], 0, 8) : std::nullopt;
            const auto row = args.size() == 2 ? Bounded(args[1], 0, 9) : std::nullopt;
            if (!column || !row) return "expected: board COLUMN(0-8) ROW(0-9)";
            action.kind = ActionKind::Board;
            action.column = *column;
            action.row = *row;
        } else if (keyword == "point") {
            const auto x = args.size() == 2 ? Bounded(args[0], 0.0, 1.0) : std::nullopt;
            const auto y = args.size() == 2 ? Bounded(args[1], 0.0, 1.0) : std::nullopt;
            if (!x || !y) return "expected: point X Y (fractions 0-1)";
            action.kind = ActionKind::Point;
            action.x = *x;
            action.y = *y;
        } else if (keyword == "back" || keyword == "restart") {
            if (!args.empty()) return "expected no arguments";
            action.kind = keyword == "back" ? ActionKind::Back : ActionKind::Restart;
        } else if (keyword == "wait" || keyword == "background") {
            const auto seconds = args.size() == 1 ? Bounded(args[0], 0.0, MAX_SECONDS) : std::nullopt;
            if (!seconds) return fmt::format("expected: {} SECONDS (0-{})", keyword, MAX_SECONDS);
            action.kind = keyword == "wait" ? ActionKind::Wait : ActionKind::Background;
            action.seconds = *seconds;
        } else {
            return "unknown keyword";
        }
        trace.actions.push_back(std::move(action));
        return {};
    }

    Trace& trace;
};

}  // namespace

// Each form must be one that ReadAction accepts. There is no line end here; WriteTrace adds it.
std::string ActionText(const Action& action) {
    switch (action.kind) {
        case ActionKind::Tap:
            return "tap " + action.path;
        case ActionKind::Board:
            return fmt::format("board {} {}", action.column, action.row);
        case ActionKind::Point:
            return "point " + Exact(action.x) + " " + Exact(action.y);
        case ActionKind::Back:
            return "back";
        case ActionKind::Wait:
            return "wait " + Exact(action.seconds);
        case ActionKind::Background:
            return "background " + Exact(action.seconds);
        case ActionKind::Restart:
            return "restart";
    }
    // Reached only if `kind` holds a value outside the enumerators, as each of them returns above.
    return {};
}

std::string WriteTrace(const Trace& trace) {
    const auto& setup = trace.setup;
    std::string text =
        fmt::format("{}\nseed {} episode {}\nads {}\nconsent {}\nplayers {} {}\ntime {}\n", TRACE_HEADER,
                    setup.seed, setup.episode, setup.adMode, setup.consentStored ? "stored" : "ask",
                    setup.redPlayer, setup.blackPlayer, setup.timeOption);
    // Left out when there is no limit; the reader then leaves limitSeconds empty, so the setup
    // reads back equal.
    if (setup.limitSeconds) text += fmt::format("limit {}\n", *setup.limitSeconds);
    for (const auto& action : trace.actions)
        text += ActionText(action) + "\n";
    return text;
}

// `error` is written only on failure. A header alone is a valid trace, with the default setup and
// no actions.
std::optional<Trace> ParseTrace(std::string_view text, std::string& error) {
    Trace trace;
    LineReader reader(trace);
    bool headerSeen = false;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // The last line may lack its line end: `end` is then npos, `raw` has taken all that was
        // left, and the empty view ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank and # lines are skipped, so that the number matches what an editor
        // shows.
        ++lineNumber;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        if (!headerSeen) {
            if (line != TRACE_HEADER) {
                error = fmt::format("line {}: not a cchess-monkey trace (expected \"{}\")", lineNumber,
                                    TRACE_HEADER);
                return std::nullopt;
            }
            headerSeen = true;
            continue;
        }
        // Only the first blank splits the line: "tap A B" gives the keyword "tap" and the rest "A
        // B", which is passed on both whole and as words.
        const auto blank = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, blank);
        const std::string_view rest =
            blank == std::string_view::npos ? std::string_view() : Trim(line.substr(blank + 1));
        const std::string problem = reader.Read(keyword, Words(rest), rest);
        if (!problem.empty()) {
            error = fmt::format("line {}: {}", lineNumber, problem);
            return std::nullopt;
        }
    }
    // Also the outcome for text that holds nothing but blank lines and # comments.
    if (!headerSeen) {
        error = "empty trace";
        return std::nullopt;
    }
    return trace;
}

}  // namespace Monkey
