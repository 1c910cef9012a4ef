#include "CChess/Core/Utils/MoveNotationUtils.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "CChess/Core/Models/BoardBase.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "CChess/Core/Utils/TextExcerpt.h"

namespace CChess::Core {
namespace {

constexpr std::int32_t kColumns = BoardBase::BOARD_COLUMN_COUNT;
constexpr std::int32_t kRows = BoardBase::BOARD_ROW_COUNT;

// Kind indices as EnumUtils::KindIndex gives them.
enum Kind : std::int32_t { kRook, kHorse, kElephant, kAdvisor, kGeneral, kCannon, kSoldier, kKindCount };

constexpr std::array<std::string_view, kKindCount> kKindNames{"Rook",    "Horse",  "Elephant", "Advisor",
                                                              "General", "Cannon", "Soldier"};
constexpr std::array<char, kKindCount> kWxfLetters{'R', 'H', 'E', 'A', 'K', 'C', 'P'};

// Chinese characters by kind, [simplified][colour].
constexpr std::array<std::array<std::array<std::string_view, kKindCount>, 2>, 2> kPieceCharacters{{
    {{{"车", "马", "相", "仕", "帅", "炮", "兵"}, {"车", "马", "象", "士", "将", "炮", "卒"}}},
    {{{"車", "馬", "相", "仕", "帥", "炮", "兵"}, {"車", "馬", "象", "士", "將", "炮", "卒"}}},
}};
constexpr std::array<std::string_view, 9> kChineseNumerals{"一", "二", "三", "四", "五",
                                                           "六", "七", "八", "九"};
constexpr std::array<std::string_view, 9> kFullWidthDigits{"１", "２", "３", "４", "５",
                                                           "６", "７", "８", "９"};

bool MovesStraight(std::int32_t kind) {
    return kind == kRook || kind == kCannon || kind == kSoldier || kind == kGeneral;
}

// Files count from each player's own right.
std::int32_t FileOf(PieceColor color, std::int32_t column) {
    return color == PieceColor::Red ? kColumns - column : column + 1;
}
std::int32_t ColumnOfFile(PieceColor color, std::int32_t file) {
    return color == PieceColor::Red ? kColumns - file : file - 1;
}
std::int32_t ForwardSign(PieceColor color) {
    return color == PieceColor::Red ? 1 : -1;
}

// Which piece of a stack (the mover's pieces of one kind on one file, front first) a text names.
enum class Pick {
    File,      // Chinese plain form: any piece of the kind on the file
    WxfFile,   // WXF plain form: the only one, or the middle one of an odd stack (P3 of three)
    Front,     // 前, or the front one of a file named alongside (前七, 3+ for a stack of two or three)
    Middle,    // 中, or 33 in WXF: the middle one of an odd stack
    Rear,      // 後
    Ordinal,   // 一 二 三 ... counted from the front
    WxfFront,  // + : the front one of two or three, the second of four or five
    WxfRear,   // - : the rear one of two or three, the second from the rear of four or five
};

struct Selector {
    Pick pick = Pick::File;
    std::int32_t file = 0;  // 0: any file holding a stack of two or more
    std::int32_t ordinal = 0;
};

struct Description {
    std::int32_t kind = kRook;
    Selector selector;
    char op = '+';  // '+' forward, '-' back, '=' along the rank
    std::int32_t number = 0;
};

struct Coordinates {
    std::int32_t column, row, targetColumn, targetRow;
};

std::string CoordinateText(const Coordinates& c) {
    return NotationUtils::BoardPos(c.column, c.row) + NotationUtils::BoardPos(c.targetColumn, c.targetRow);
}

std::int32_t ColumnOfLetter(char c) {
    if (c >= 'A' && c <= 'I') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'i') {
        return c - 'a';
    }
    return -1;
}

std::int32_t DigitValue(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// h2e2, H2E2, h2-e2 or H2-E2.
std::optional<Coordinates> ParseCoordinates(std::string_view text) {
    std::string compact(text);
    if (compact.size() == 5 && compact[2] == '-') {
        compact.erase(2, 1);
    }
    if (compact.size() != 4) {
        return std::nullopt;
    }
    const Coordinates c{ColumnOfLetter(compact[0]), DigitValue(compact[1]), ColumnOfLetter(compact[2]),
                        DigitValue(compact[3])};
    if (c.column < 0 || c.row < 0 || c.targetColumn < 0 || c.targetRow < 0) {
        return std::nullopt;
    }
    return c;
}

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The rows of the mover's pieces of a kind on one column, front first.
std::vector<std::int32_t> StackRows(const BoardBase::Grid& grid, PieceColor color, std::int32_t kind,
                                    std::int32_t column) {
    std::vector<std::int32_t> rows;
    for (std::int32_t row = 0; row < kRows; ++row) {
        const auto& piece = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        if (piece && piece->Color() == color && EnumUtils::KindIndex(*piece) == kind) {
            rows.push_back(row);
        }
    }
    if (color == PieceColor::Red) {
        std::reverse(rows.begin(), rows.end());
    }
    return rows;
}

std::int32_t TandemFileCount(const BoardBase::Grid& grid, PieceColor color, std::int32_t kind) {
    std::int32_t files = 0;
    for (std::int32_t column = 0; column < kColumns; ++column) {
        files += StackRows(grid, color, kind, column).size() >= 2 ? 1 : 0;
    }
    return files;
}

bool IsOddStackMiddle(std::size_t n, std::size_t index) {
    return n % 2 == 1 && index == n / 2;
}

bool Picks(const Selector& selector, std::size_t n, std::size_t index) {
    switch (selector.pick) {
        case Pick::File:
            return true;
        case Pick::WxfFile:
            return n % 2 == 0 || IsOddStackMiddle(n, index);
        case Pick::Front:
            return n >= 2 && index == 0;
        case Pick::Middle:
            return n >= 3 && IsOddStackMiddle(n, index);
        case Pick::Rear:
            return n >= 2 && index == n - 1;
        case Pick::Ordinal:
            return n >= 2 && index + 1 == static_cast<std::size_t>(selector.ordinal);
        case Pick::WxfFront:
            return n >= 2 && index == (n >= 4 ? 1 : 0);
        case Pick::WxfRear:
            return n >= 2 && index == (n >= 4 ? n - 2 : n - 1);
    }
    return false;
}

std::string DescribeSelector(const Selector& selector) {
    const std::string onFile = selector.file != 0 ? " on file " + std::to_string(selector.file) : "";
    switch (selector.pick) {
        case Pick::File:
        case Pick::WxfFile:
            return "on file " + std::to_string(selector.file);
        case Pick::Front:
        case Pick::WxfFront:
            return "in front of another of its kind" + onFile;
        case Pick::Middle:
            return "in the middle of three or five of its kind" + onFile;
        case Pick::Rear:
        case Pick::WxfRear:
            return "behind another of its kind" + onFile;
        case Pick::Ordinal:
            return "number " + std::to_string(selector.ordinal) +
                   " from the front of two or more of its kind";
    }
    return {};
}

// Where the described motion takes a piece, or none when the kind cannot move that way; the point may lie
// off the board.
std::optional<std::pair<std::int64_t, std::int64_t>> Destination(const Description& d, PieceColor color,
                                                                 std::int32_t column, std::int32_t row) {
    const std::int64_t forward = ForwardSign(color);
    if (MovesStraight(d.kind)) {
        if (d.op == '=') {
            const std::int32_t targetColumn = ColumnOfFile(color, d.number);
            if (targetColumn == column) {
                return std::nullopt;
            }
            return std::make_pair(std::int64_t{targetColumn}, std::int64_t{row});
        }
        const std::int64_t sign = d.op == '+' ? forward : -forward;
        return std::make_pair(std::int64_t{column}, row + sign * d.number);
    }
    if (d.op == '=') {
        return std::nullopt;
    }
    const std::int32_t targetColumn = ColumnOfFile(color, d.number);
    const std::int32_t across = std::abs(targetColumn - column);
    std::int32_t along = 0;
    if (d.kind == kHorse && (across == 1 || across == 2)) {
        along = 3 - across;
    } else if (d.kind == kElephant && across == 2) {
        along = 2;
    } else if (d.kind == kAdvisor && across == 1) {
        along = 1;
    } else {
        return std::nullopt;
    }
    const std::int64_t sign = d.op == '+' ? forward : -forward;
    return std::make_pair(std::int64_t{targetColumn}, row + sign * along);
}

struct Resolution {
    std::vector<std::string> moves;
    std::int32_t candidates = 0;
    std::string lastReason;
};

Resolution Resolve(BoardBase& board, const Description& d, PieceColor color) {
    Resolution result;
    const std::string pieceName = EnumUtils::ToString(color) + " " + std::string(kKindNames[d.kind]);
    for (std::int32_t column = 0; column < kColumns; ++column) {
        if (d.selector.file != 0 && column != ColumnOfFile(color, d.selector.file)) {
            continue;
        }
        const std::vector<std::int32_t> rows = StackRows(board.Positions(), color, d.kind, column);
        for (std::size_t index = 0; index < rows.size(); ++index) {
            if (!Picks(d.selector, rows.size(), index)) {
                continue;
            }
            ++result.candidates;
            const std::int32_t row = rows[index];
            const std::string piece = "the " + pieceName + " on " + NotationUtils::BoardPos(column, row);
            const auto target = Destination(d, color, column, row);
            if (!target) {
                result.lastReason = piece + " cannot move that way";
                continue;
            }
            const auto [targetColumn, targetRow] = *target;
            if (targetColumn < 0 || targetColumn >= kColumns || targetRow < 0 || targetRow >= kRows) {
                result.lastReason = piece + " would leave the board";
                continue;
            }
            const Coordinates move{column, row, static_cast<std::int32_t>(targetColumn),
                                   static_cast<std::int32_t>(targetRow)};
            const MoveValidation verdict =
                board.CheckLegalMove(move.column, move.row, move.targetColumn, move.targetRow, color);
            if (verdict.MoveValidate != MoveValidateEnum::LegalMove) {
                result.lastReason = CoordinateText(move) + " is not legal: " + verdict.Description;
                continue;
            }
            result.moves.push_back(CoordinateText(move));
        }
    }
    return result;
}

MoveTextResult Failure(std::string_view text, PieceColor color, const std::string& why) {
    return {{},
            TextExcerpt::Quote(text) + " names no legal move for " + EnumUtils::ToString(color) + ": " + why};
}

MoveTextResult ResolveText(BoardBase& board, std::string_view text, const Description& d, PieceColor color) {
    const Resolution found = Resolve(board, d, color);
    if (found.moves.size() == 1) {
        return {found.moves.front(), {}};
    }
    const std::string pieceName = EnumUtils::ToString(color) + " " + std::string(kKindNames[d.kind]);
    if (found.moves.size() > 1) {
        std::string list;
        for (const auto& move : found.moves) {
            list += (list.empty() ? "" : ", ") + move;
        }
        return {{},
                TextExcerpt::Quote(text) + " is ambiguous for " + EnumUtils::ToString(color) + ": it names " +
                    list};
    }
    if (found.candidates == 0) {
        return Failure(text, color, "there is no " + pieceName + " " + DescribeSelector(d.selector));
    }
    return Failure(text, color, found.lastReason);
}

MoveTextResult ResolveCoordinates(BoardBase& board, std::string_view text, const Coordinates& c,
                                  PieceColor color) {
    const MoveValidation verdict = board.CheckLegalMove(c.column, c.row, c.targetColumn, c.targetRow, color);
    if (verdict.MoveValidate != MoveValidateEnum::LegalMove) {
        return Failure(text, color, verdict.Description);
    }
    return {CoordinateText(c), {}};
}

// ---- WXF -------------------------------------------------------------------------------------------

std::int32_t WxfKind(char letter) {
    switch (letter) {
        case 'R':
        case 'r':
            return kRook;
        case 'H':
        case 'h':
        case 'N':
        case 'n':
            return kHorse;
        case 'E':
        case 'e':
        case 'B':
        case 'b':
            return kElephant;
        case 'A':
        case 'a':
            return kAdvisor;
        case 'K':
        case 'k':
            return kGeneral;
        case 'C':
        case 'c':
            return kCannon;
        case 'P':
        case 'p':
            return kSoldier;
        default:
            return -1;
    }
}

std::int32_t FileDigit(char c) {
    return c >= '1' && c <= '9' ? c - '0' : -1;
}

// The piece and file part of a WXF text (its first two characters).
std::optional<std::pair<std::int32_t, Selector>> ParseWxfPiece(char first, char second) {
    const std::int32_t kind = WxfKind(first);
    const bool tandemSign = second == '+' || second == '-';
    if (kind >= 0) {
        if (FileDigit(second) > 0) {
            return std::make_pair(kind, Selector{Pick::WxfFile, FileDigit(second)});
        }
        if (tandemSign) {
            return std::make_pair(kind, Selector{second == '+' ? Pick::WxfFront : Pick::WxfRear});
        }
    }
    // Older English records put f (front), r or b (rear) before the letter: rC+1 for C-+1.
    const std::int32_t prefixedKind = WxfKind(second);
    const bool frontPrefix = first == 'f' || first == 'F';
    const bool rearPrefix = first == 'r' || first == 'b' || first == 'R' || first == 'B';
    if (prefixedKind >= 0 && (frontPrefix || rearPrefix)) {
        return std::make_pair(prefixedKind, Selector{frontPrefix ? Pick::WxfFront : Pick::WxfRear});
    }
    // The forms without a letter are those of soldiers.
    if ((first == '+' || first == '-') && second == first) {
        return std::make_pair(std::int32_t{kSoldier}, Selector{first == '+' ? Pick::Front : Pick::Rear});
    }
    const std::int32_t file = FileDigit(first);
    if (file > 0 && tandemSign) {
        return std::make_pair(std::int32_t{kSoldier},
                              Selector{second == '+' ? Pick::WxfFront : Pick::WxfRear, file});
    }
    if (file > 0 && second == first) {
        return std::make_pair(std::int32_t{kSoldier}, Selector{Pick::Middle, file});
    }
    return std::nullopt;
}

std::optional<Description> ParseWxf(std::string_view text) {
    if (text.size() != 4) {
        return std::nullopt;
    }
    const auto piece = ParseWxfPiece(text[0], text[1]);
    const char op = text[2] == '.' ? '=' : text[2];
    const std::int32_t number = FileDigit(text[3]);
    if (!piece || (op != '+' && op != '-' && op != '=') || number < 0) {
        return std::nullopt;
    }
    return Description{piece->first, piece->second, op, number};
}

std::optional<std::string> RenderWxf(const Description& d) {
    const char letter = kWxfLetters[d.kind];
    const auto digit = [](std::int32_t value) { return static_cast<char>('0' + value); };
    std::string head;
    const Selector& s = d.selector;
    switch (s.pick) {
        case Pick::File:
        case Pick::WxfFile:
            head = {letter, digit(s.file)};
            break;
        case Pick::WxfFront:
        case Pick::WxfRear: {
            const char sign = s.pick == Pick::WxfFront ? '+' : '-';
            if (s.file != 0) {
                if (d.kind != kSoldier) {
                    return std::nullopt;
                }
                head = {digit(s.file), sign};
            } else {
                head = {letter, sign};
            }
            break;
        }
        case Pick::Front:
        case Pick::Rear:
            if (d.kind != kSoldier || s.file != 0) {
                return std::nullopt;
            }
            head = s.pick == Pick::Front ? "++" : "--";
            break;
        case Pick::Middle:
            if (d.kind != kSoldier || s.file == 0) {
                return std::nullopt;
            }
            head = {digit(s.file), digit(s.file)};
            break;
        case Pick::Ordinal:
            return std::nullopt;
    }
    return head + d.op + digit(d.number);
}

// ---- Chinese ---------------------------------------------------------------------------------------

struct ChineseToken {
    enum class Type { Piece, Position, Number, Motion } type;
    std::int32_t value;  // kind, Pick, number, or the motion's op
};

std::optional<ChineseToken> ClassifyCharacter(std::string_view character) {
    using Type = ChineseToken::Type;
    struct Entry {
        std::string_view text;
        Type type;
        std::int32_t value;
    };
    static constexpr Entry kEntries[] = {
        {"車", Type::Piece, kRook},
        {"车", Type::Piece, kRook},
        {"俥", Type::Piece, kRook},
        {"伡", Type::Piece, kRook},
        {"馬", Type::Piece, kHorse},
        {"马", Type::Piece, kHorse},
        {"傌", Type::Piece, kHorse},
        {"相", Type::Piece, kElephant},
        {"象", Type::Piece, kElephant},
        {"仕", Type::Piece, kAdvisor},
        {"士", Type::Piece, kAdvisor},
        {"帥", Type::Piece, kGeneral},
        {"帅", Type::Piece, kGeneral},
        {"將", Type::Piece, kGeneral},
        {"将", Type::Piece, kGeneral},
        {"炮", Type::Piece, kCannon},
        {"砲", Type::Piece, kCannon},
        {"包", Type::Piece, kCannon},
        {"兵", Type::Piece, kSoldier},
        {"卒", Type::Piece, kSoldier},
        {"進", Type::Motion, '+'},
        {"进", Type::Motion, '+'},
        {"退", Type::Motion, '-'},
        {"平", Type::Motion, '='},
        {"前", Type::Position, static_cast<std::int32_t>(Pick::Front)},
        {"中", Type::Position, static_cast<std::int32_t>(Pick::Middle)},
        {"後", Type::Position, static_cast<std::int32_t>(Pick::Rear)},
        {"后", Type::Position, static_cast<std::int32_t>(Pick::Rear)},
    };
    for (const Entry& entry : kEntries) {
        if (entry.text == character) {
            return ChineseToken{entry.type, entry.value};
        }
    }
    for (std::size_t i = 0; i < kChineseNumerals.size(); ++i) {
        if (character == kChineseNumerals[i] || character == kFullWidthDigits[i]) {
            return ChineseToken{Type::Number, static_cast<std::int32_t>(i + 1)};
        }
    }
    if (character.size() == 1 && FileDigit(character[0]) > 0) {
        return ChineseToken{Type::Number, FileDigit(character[0])};
    }
    return std::nullopt;
}

// The characters of a text, whitespace dropped; none when it is not UTF-8 or has a character that no
// Chinese move text uses.
std::optional<std::vector<ChineseToken>> ChineseTokens(std::string_view text) {
    std::vector<ChineseToken> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = TextExcerpt::Utf8SequenceLength(text.substr(at));
        if (length == 0) {
            return std::nullopt;
        }
        const std::string_view character = text.substr(at, length);
        at += length;
        if (character == " " || character == "\t" || character == "\u3000") {
            continue;
        }
        const auto token = ClassifyCharacter(character);
        if (!token || tokens.size() == 4) {
            return std::nullopt;
        }
        tokens.push_back(*token);
    }
    return tokens;
}

std::optional<Description> ParseChinese(std::string_view text) {
    using Type = ChineseToken::Type;
    const auto tokens = ChineseTokens(text);
    if (!tokens || tokens->size() != 4) {
        return std::nullopt;
    }
    const ChineseToken& a = (*tokens)[0];
    const ChineseToken& b = (*tokens)[1];
    const ChineseToken& motion = (*tokens)[2];
    const ChineseToken& number = (*tokens)[3];
    if (motion.type != Type::Motion || number.type != Type::Number) {
        return std::nullopt;
    }
    Description d;
    d.op = static_cast<char>(motion.value);
    d.number = number.value;
    if (a.type == Type::Piece && b.type == Type::Number) {  // 炮二平五
        d.kind = a.value;
        d.selector = {Pick::File, b.value};
    } else if (a.type == Type::Position && b.type == Type::Piece) {  // 前車進一
        d.kind = b.value;
        d.selector = {static_cast<Pick>(a.value)};
    } else if (a.type == Type::Piece && b.type == Type::Position) {  // 車前進一, the older order
        d.kind = a.value;
        d.selector = {static_cast<Pick>(b.value)};
    } else if (a.type == Type::Number && b.type == Type::Piece) {  // 二兵平四
        d.kind = b.value;
        d.selector = {Pick::Ordinal, 0, a.value};
    } else if (a.type == Type::Position && b.type == Type::Number) {  // 前七進一: soldiers on two files
        d.kind = kSoldier;
        d.selector = {static_cast<Pick>(a.value), b.value};
    } else {
        return std::nullopt;
    }
    return d;
}

std::optional<std::string> RenderChinese(const Description& d, PieceColor color, bool traditional) {
    const std::size_t set = traditional ? 1 : 0;
    const std::size_t side = color == PieceColor::Red ? 0 : 1;
    const auto number = [color](std::int32_t value) {
        const auto& digits = color == PieceColor::Red ? kChineseNumerals : kFullWidthDigits;
        return std::string(digits[static_cast<std::size_t>(value - 1)]);
    };
    const std::string piece(kPieceCharacters[set][side][d.kind]);
    const auto position = [traditional](Pick pick) -> std::string {
        if (pick == Pick::Front) {
            return "前";
        }
        if (pick == Pick::Middle) {
            return "中";
        }
        return traditional ? "後" : "后";
    };
    const Selector& s = d.selector;
    std::string head;
    switch (s.pick) {
        case Pick::File:
        case Pick::WxfFile:
            head = piece + number(s.file);
            break;
        case Pick::Front:
        case Pick::Middle:
        case Pick::Rear:
            if (s.file == 0) {
                head = position(s.pick) + piece;
            } else if (d.kind == kSoldier) {
                head = position(s.pick) + number(s.file);
            } else {
                return std::nullopt;
            }
            break;
        case Pick::Ordinal:
            if (s.ordinal < 1 || s.ordinal > 9) {
                return std::nullopt;
            }
            head = std::string(kChineseNumerals[static_cast<std::size_t>(s.ordinal - 1)]) + piece;
            break;
        case Pick::WxfFront:
        case Pick::WxfRear:
            return std::nullopt;
    }
    std::string motion = d.op == '=' ? "平" : d.op == '-' ? "退" : (traditional ? "進" : "进");
    return head + motion + number(d.number);
}

bool IsChineseStyle(NotationStyle style) {
    return style == NotationStyle::Chinese || style == NotationStyle::ChineseTraditional;
}

// The forms that may name the piece at `index` of a stack of `n`, the standard one first, then the
// lenient ones the reader also accepts (tried when a set-up position leaves the standard one ambiguous).
std::vector<Selector> CandidateSelectors(NotationStyle style, std::int32_t kind, std::int32_t file,
                                         std::size_t n, std::size_t index, std::int32_t tandemFiles) {
    std::vector<Selector> out;
    const bool chinese = IsChineseStyle(style);
    const Pick plain = chinese ? Pick::File : Pick::WxfFile;
    const bool directionTellsApart = kind == kAdvisor || kind == kElephant;
    if (n == 1 || directionTellsApart) {
        out.push_back({plain, file});
    }
    if (n >= 2) {
        const bool front = index == 0;
        const bool rear = index == n - 1;
        const bool middle = IsOddStackMiddle(n, index);
        if (chinese) {
            const Pick pick = front ? Pick::Front : rear ? Pick::Rear : Pick::Middle;
            if (kind == kSoldier && tandemFiles >= 2 && n <= 3) {
                out.push_back({pick, file});
            }
            if (n <= 3) {
                out.push_back({pick});
            }
            out.push_back({Pick::Ordinal, 0, static_cast<std::int32_t>(index + 1)});
        } else {
            const bool second = n >= 4 && index == 1;
            const bool secondLast = n >= 4 && index == n - 2;
            if (kind == kSoldier && tandemFiles >= 2 && n <= 3) {
                if (middle) {
                    out.push_back({Pick::Middle, file});
                } else {
                    out.push_back({front ? Pick::WxfFront : Pick::WxfRear, file});
                }
            }
            if (middle) {
                out.push_back({Pick::WxfFile, file});
            } else if (n <= 3 || second || secondLast) {
                out.push_back({front || second ? Pick::WxfFront : Pick::WxfRear});
            } else {
                out.push_back({front ? Pick::Front : Pick::Rear});
            }
        }
        out.push_back({plain, file});
    }
    return out;
}

std::optional<std::string> Render(NotationStyle style, PieceColor color, const Description& d) {
    if (style == NotationStyle::Wxf) {
        return RenderWxf(d);
    }
    return RenderChinese(d, color, style == NotationStyle::ChineseTraditional);
}

}  // namespace

NotationStyle MoveNotationUtils::DetectStyle(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    if (ParseCoordinates(trimmed)) {
        return NotationStyle::Coordinate;
    }
    const bool ascii = std::all_of(trimmed.begin(), trimmed.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? NotationStyle::Wxf : NotationStyle::Chinese;
}

MoveTextResult MoveNotationUtils::ParseMoveText(BoardBase& board, std::string_view text, PieceColor color,
                                                NotationStyle style) {
    const std::string_view trimmed = Trim(text);
    if (const auto coordinates = ParseCoordinates(trimmed)) {
        return ResolveCoordinates(board, text, *coordinates, color);
    }
    std::optional<Description> description;
    std::string expected;
    switch (style) {
        case NotationStyle::Coordinate:
            expected = "a coordinate move such as h2e2 or H2-E2";
            break;
        case NotationStyle::Wxf:
            description = ParseWxf(trimmed);
            expected = "a WXF move such as C2=5, H8+7 or R+=3";
            break;
        case NotationStyle::Chinese:
        case NotationStyle::ChineseTraditional:
            description = ParseChinese(trimmed);
            expected = "a Chinese move such as 炮二平五, 马８进７ or 前车进一";
            break;
    }
    if (!description) {
        return {{}, TextExcerpt::Quote(text) + " is not " + expected};
    }
    return ResolveText(board, text, *description, color);
}

std::string MoveNotationUtils::MoveText(BoardBase& board, std::string_view move, NotationStyle style) {
    const auto coordinates = ParseCoordinates(Trim(move));
    if (!coordinates) {
        throw std::invalid_argument("MoveText: " + TextExcerpt::Quote(move) + " is not a coordinate move");
    }
    const Coordinates& c = *coordinates;
    const auto piece = board.GetPiece(c.column, c.row);
    if (!piece) {
        throw std::invalid_argument("MoveText: no piece on " + NotationUtils::BoardPos(c.column, c.row));
    }
    const PieceColor color = piece->Color();
    const MoveValidation verdict = board.CheckLegalMove(c.column, c.row, c.targetColumn, c.targetRow, color);
    if (verdict.MoveValidate != MoveValidateEnum::LegalMove) {
        throw std::invalid_argument("MoveText: " + CoordinateText(c) +
                                    " is not legal: " + verdict.Description);
    }
    std::string canonical = CoordinateText(c);
    const std::int32_t kind = EnumUtils::KindIndex(*piece);
    if (style == NotationStyle::Coordinate || kind < 0) {
        return canonical;
    }

    Description d;
    d.kind = kind;
    const std::int32_t forwardRows = (c.targetRow - c.row) * ForwardSign(color);
    if (MovesStraight(kind) && forwardRows == 0) {
        d.op = '=';
        d.number = FileOf(color, c.targetColumn);
    } else {
        d.op = forwardRows > 0 ? '+' : '-';
        d.number = MovesStraight(kind) ? std::abs(forwardRows) : FileOf(color, c.targetColumn);
    }

    const std::vector<std::int32_t> stack = StackRows(board.Positions(), color, kind, c.column);
    const auto index = static_cast<std::size_t>(std::find(stack.begin(), stack.end(), c.row) - stack.begin());
    const std::int32_t tandemFiles = TandemFileCount(board.Positions(), color, kind);
    for (const Selector& selector :
         CandidateSelectors(style, kind, FileOf(color, c.column), stack.size(), index, tandemFiles)) {
        d.selector = selector;
        const std::optional<std::string> text = Render(style, color, d);
        if (text && ParseMoveText(board, *text, color, style).Move == canonical) {
            return *text;
        }
    }
    return canonical;
}

}  // namespace CChess::Core
