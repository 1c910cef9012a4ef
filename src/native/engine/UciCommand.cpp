#include "UciCommand.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "CommandParser.h"
#include "Position.h"

namespace chuhe::ucci {

namespace {

std::string lowered(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The limits a UCI go line may carry, as read.
struct GoWords {
    bool ponder = false;
    bool infinite = false;
    std::optional<int> clock[2];  // wtime, btime
    int increment[2] = {0, 0};    // winc, binc
    std::optional<int> movesToGo;
    std::optional<int> moveTime;
    std::optional<int> depth;
    std::optional<int> nodes;
};

constexpr int kMaxMilliseconds = 2000000000;

GoWords readGoWords(const std::vector<std::string_view>& words) {
    GoWords go;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string word = lowered(words[i]);
        const std::string_view next = i + 1 < words.size() ? words[i + 1] : std::string_view{};
        const auto number = [&](int low, int high) {
            ++i;
            return CommandParser::readNumber(next, low, high);
        };
        if (word == "ponder") {
            go.ponder = true;
        } else if (word == "infinite") {
            go.infinite = true;
        } else if (word == "wtime" || word == "btime") {
            go.clock[word[0] == 'b' ? 1 : 0] = number(0, kMaxMilliseconds);
        } else if (word == "winc" || word == "binc") {
            go.increment[word[0] == 'b' ? 1 : 0] = number(0, 999999);
        } else if (word == "movestogo") {
            go.movesToGo = number(1, 999);
        } else if (word == "movetime") {
            go.moveTime = number(0, kMaxMilliseconds);
        } else if (word == "depth") {
            go.depth = number(-1, 32);
        } else if (word == "nodes") {
            go.nodes = number(0, kMaxMilliseconds);
        } else if (word == "searchmoves") {
            // Not supported: its moves are passed over.
            while (i + 1 < words.size() && decodeMove(words[i + 1]) != kNoMove)
                ++i;
        }
    }
    return go;
}

bool hasLimit(const GoWords& go, int side) {
    return go.depth || go.nodes || go.moveTime || go.clock[side & 1];
}

// One limit, the first that the line gives of: infinite, depth, nodes, movetime, the clock of the
// side to move. Without any, a depth of 0, which the console searches to its default depth.
std::string goLine(const GoWords& go, int side) {
    std::string line = go.ponder ? "go ponder " : "go ";
    if (go.infinite) return line + "depth 32";
    if (go.depth) return line + "depth " + std::to_string(std::max(*go.depth, 0));
    if (go.nodes) return line + "nodes " + std::to_string(*go.nodes);
    if (go.moveTime) return line + "time " + std::to_string(*go.moveTime);
    if (const std::optional<int>& clock = go.clock[side & 1]; clock) {
        const int remaining = *clock - clockMargin(*clock);
        line += "time " + std::to_string(remaining);
        // Without moves to go the clock is all that is left for the game: the increment form's
        // split keeps most of it for later moves (movestogo 1 would spend it on this one).
        if (go.movesToGo) return line + " movestogo " + std::to_string(*go.movesToGo);
        return line + " increment " + std::to_string(go.increment[side & 1]);
    }
    // Pondering without a limit lasts until "ponderhit" or "stop".
    return line + (go.ponder ? "depth 32" : "depth 0");
}

// "setoption name <id> [value <x>]" as the engine's "setoption <option> [<x>]": the UCI names of
// the usual options, and the engine's own option names with their blanks taken out.
std::string setOptionLine(std::string_view rest) {
    rest = trimmed(rest);
    const std::string lower = lowered(rest);
    if (lower.rfind("name ", 0) != 0) return {};
    std::string_view name = rest.substr(5);
    std::optional<std::string_view> value;
    if (const std::size_t at = lower.find(" value ", 4); at != std::string::npos) {
        name = at > 5 ? rest.substr(5, at - 5) : std::string_view{};
        value = trimmed(rest.substr(at + 7));
    }
    std::string option;
    for (const char c : lowered(trimmed(name)))
        if (!isBlank(c)) option += c;
    if (option == "hash") option = "hashsize";
    if (option == "clearhash") option = "newgame";
    if (option == "ownbook") option = "usebook";
    if (option.empty()) return {};
    std::string line = "setoption " + option;
    if (value) line += " " + std::string(*value);
    return line;
}

}  // namespace

int clockMargin(int remaining) {
    return std::clamp(remaining / 10, 0, 100);
}

UciCommand readUciCommand(std::string_view line, int sideToMove) {
    UciCommand command;
    const std::vector<std::string_view> words = wordsOf(line);
    if (words.empty()) return command;
    const std::string first = lowered(words.front());
    const std::string_view rest = trimmed(line).substr(words.front().size());
    if (first == "uci") {
        command.kind = UciKind::kUci;
    } else if (first == "isready") {
        command.kind = UciKind::kIsReady;
    } else if (first == "ucinewgame") {
        command.kind = UciKind::kNewGame;
        command.line = "setoption newgame";
    } else if (first == "setoption") {
        command.line = setOptionLine(rest);
        if (!command.line.empty()) command.kind = UciKind::kSetOption;
    } else if (first == "position") {
        command.kind = UciKind::kPosition;
        command.line = "position " + std::string(trimmed(rest));
    } else if (first == "go") {
        const GoWords go = readGoWords(words);
        command.kind = UciKind::kGo;
        command.line = goLine(go, sideToMove);
        command.infinite = go.infinite || (go.ponder && !hasLimit(go, sideToMove));
        command.ponder = go.ponder;
    } else if (first == "stop") {
        command.kind = UciKind::kStop;
    } else if (first == "ponderhit") {
        command.kind = UciKind::kPonderHit;
    } else if (first == "quit") {
        command.kind = UciKind::kQuit;
    } else if (first == "d" || first == "perft" || first == "bench" || first == "status") {
        command.kind = UciKind::kConsole;
        command.line = std::string(trimmed(line));
    }
    return command;
}

}  // namespace chuhe::ucci
