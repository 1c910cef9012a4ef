#include "CommandParser.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace chuhe::ucci {

namespace {

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// `text` begins with `prefix` (given in lower case), any letter case.
bool startsWith(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[i]) != prefix[i]) return false;
    return true;
}

// Takes `prefix` off the front of `text` when it is there.
bool consume(std::string_view& text, std::string_view prefix) {
    if (!startsWith(text, prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Position of the first `word` (lower case) in `text`, any letter case.
std::size_t findNoCase(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return std::string_view::npos;
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i)
        if (startsWith(text.substr(i), word)) return i;
    return std::string_view::npos;
}

bool flagOn(std::string_view value) {
    return startsWith(value, "on") || startsWith(value, "true");
}

bool flagNotOff(std::string_view value) {
    return !(startsWith(value, "off") || startsWith(value, "false"));
}

// The grade whose word `value` begins with, from a list; `otherwise` when none.
int gradeOf(std::string_view value, std::initializer_list<std::pair<std::string_view, int>> words,
            int otherwise) {
    for (const auto& [word, grade] : words)
        if (startsWith(value, word)) return grade;
    return otherwise;
}

struct OptionName {
    std::string_view text;
    OptionKind kind;
};

// The order in which option texts are tried.
constexpr OptionName kOptions[] = {
    {"batch ", OptionKind::kBatch},           {"debug ", OptionKind::kDebug},
    {"ponder ", OptionKind::kPonder},         {"usehash ", OptionKind::kUseHash},
    {"usebook ", OptionKind::kUseBook},       {"useegtb ", OptionKind::kUseEgtb},
    {"bookfiles ", OptionKind::kBookFiles},   {"egtbpaths ", OptionKind::kEgtbPaths},
    {"hashsize ", OptionKind::kHashSize},     {"threads ", OptionKind::kThreads},
    {"promotion ", OptionKind::kPromotion},   {"idle ", OptionKind::kIdle},
    {"pruning ", OptionKind::kPruning},       {"knowledge ", OptionKind::kKnowledge},
    {"randomness ", OptionKind::kRandomness}, {"style ", OptionKind::kStyle},
    {"newgame", OptionKind::kNewGame},        {"evalfile ", OptionKind::kEvalFile},
    {"evaluation ", OptionKind::kEvaluation},
};

}  // namespace

int CommandParser::readNumber(std::string_view text, int low, int high) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::int64_t{1} << 40);
    if (negative) value = -value;
    return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
}

const ParsedCommand& CommandParser::parse(std::string_view line) {
    command_ = ParsedCommand{};
    if (line.size() >= kCapacity) return command_;
    std::memcpy(line_, line.data(), line.size());
    std::string_view text(line_, line.size());
    if (consume(text, "isready")) {
        command_.kind = CommandKind::kIsReady;
    } else if (consume(text, "setoption ")) {
        command_.kind = CommandKind::kSetOption;
        parseSetOption(text);
    } else if (consume(text, "position ")) {
        if (parsePosition(text)) command_.kind = CommandKind::kPosition;
    } else if (consume(text, "banmoves ")) {
        command_.kind = CommandKind::kBanMoves;
        readMoves(text);
    } else if (consume(text, "go ")) {
        command_.kind = CommandKind::kGo;
        parseGo(text);
    } else if (consume(text, "stop")) {
        command_.kind = CommandKind::kStop;
    } else if (consume(text, "probe ")) {
        if (parsePosition(text)) command_.kind = CommandKind::kProbe;
    } else if (consume(text, "quit")) {
        command_.kind = CommandKind::kQuit;
    }
    return command_;
}

void CommandParser::parseSetOption(std::string_view rest) {
    const auto found = std::find_if(std::begin(kOptions), std::end(kOptions),
                                    [&](const OptionName& option) { return startsWith(rest, option.text); });
    if (found == std::end(kOptions)) return;
    command_.option = found->kind;
    const std::string_view value = rest.substr(found->text.size());
    switch (found->kind) {
        case OptionKind::kBatch:
        case OptionKind::kDebug:
        case OptionKind::kPonder:
        case OptionKind::kPromotion:
            command_.flag = flagOn(value);
            break;
        case OptionKind::kUseHash:
        case OptionKind::kUseBook:
        case OptionKind::kUseEgtb:
            command_.flag = flagNotOff(value);
            break;
        case OptionKind::kBookFiles:
        case OptionKind::kEgtbPaths:
        case OptionKind::kEvalFile:
            command_.text = value;
            break;
        case OptionKind::kHashSize:
            command_.number = readNumber(value, 0, 1024);
            break;
        case OptionKind::kThreads:
            command_.number = readNumber(value, 0, 32);
            break;
        case OptionKind::kIdle:
            command_.grade = gradeOf(value,
                                     {{"none", kGradeNone},
                                      {"small", kGradeSmall},
                                      {"medium", kGradeMedium},
                                      {"large", kGradeLarge}},
                                     kGradeNone);
            break;
        case OptionKind::kPruning:
        case OptionKind::kKnowledge:
            command_.grade = gradeOf(
                value, {{"none", kGradeNone}, {"small", kGradeSmall}, {"medium", kGradeMedium}}, kGradeLarge);
            break;
        case OptionKind::kRandomness:
            command_.grade = gradeOf(value,
                                     {{"none", kGradeNone},
                                      {"tiny", kGradeTiny},
                                      {"small", kGradeSmall},
                                      {"medium", kGradeMedium},
                                      {"large", kGradeLarge},
                                      {"huge", kGradeHuge}},
                                     kGradeNone);
            break;
        case OptionKind::kEvaluation:
            // network (the default) or classical, the hand-written evaluation
            command_.flag = !startsWith(value, "classical");
            break;
        case OptionKind::kStyle:
            // solid, normal, risky as 0, 1, 2
            command_.grade = gradeOf(value, {{"solid", 0}, {"risky", 2}}, 1);
            break;
        default:
            break;
    }
}

bool CommandParser::parsePosition(std::string_view rest) {
    const std::size_t movesAt = findNoCase(rest, " moves ");
    std::string_view position = rest.substr(0, movesAt);
    if (consume(position, "fen ")) {
        command_.fen = position;
    } else if (startsWith(position, "startpos")) {
        command_.fen = kStartFen;
    } else {
        return false;
    }
    if (movesAt != std::string_view::npos) readMoves(rest.substr(movesAt + 7));
    return true;
}

void CommandParser::readMoves(std::string_view list) {
    const std::size_t count = std::min<std::size_t>((list.size() + 1) / 5, ParsedCommand::kMaxMoves);
    for (std::size_t i = 0; i < count; ++i)
        command_.moves[i] = decodeMove(list.substr(5 * i, 4));
    command_.moveCount = static_cast<int>(count);
}

void CommandParser::parseGo(std::string_view rest) {
    if (consume(rest, "ponder "))
        command_.ponder = true;
    else if (consume(rest, "draw "))
        command_.draw = true;
    if (consume(rest, "depth ")) {
        command_.goKind = GoKind::kDepth;
        command_.number = readNumber(rest, 0, 32);
    } else if (consume(rest, "nodes ")) {
        command_.goKind = GoKind::kNodes;
        command_.number = readNumber(rest, 0, 2000000000);
    } else if (consume(rest, "time ")) {
        command_.number = readNumber(rest, 0, 2000000000);
        command_.goKind = GoKind::kTimeMovesToGo;
        command_.movesToGo = 1;
        if (const std::size_t at = findNoCase(rest, " movestogo "); at != std::string_view::npos) {
            command_.movesToGo = readNumber(rest.substr(at + 11), 1, 999);
        } else if (const std::size_t at = findNoCase(rest, " increment "); at != std::string_view::npos) {
            command_.goKind = GoKind::kTimeIncrement;
            command_.increment = readNumber(rest.substr(at + 11), 0, 999999);
        }
    } else {
        command_.goKind = GoKind::kDepth;
        command_.number = 32;
    }
}

}  // namespace chuhe::ucci
