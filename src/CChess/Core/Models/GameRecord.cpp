#include "CChess/Core/Models/GameRecord.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Models/GameRecordReadResult.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Core/Utils/MoveNotationUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "CChess/Core/Utils/PlacementCheck.h"
#include "CChess/Core/Utils/TextExcerpt.h"

namespace CChess::Core {
namespace {

constexpr std::array<std::string_view, 4> kResults{"1-0", "0-1", "1/2-1/2", "*"};
constexpr std::size_t kLineWidth = 80;

bool IsResult(std::string_view text) {
    return std::find(kResults.begin(), kResults.end(), text) != kResults.end();
}

bool IsTagNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsValidTagName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), IsTagNameCharacter);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view FormatName(NotationStyle style) {
    switch (style) {
        case NotationStyle::Wxf:
            return "WXF";
        case NotationStyle::Chinese:
        case NotationStyle::ChineseTraditional:
            return "Chinese";
        case NotationStyle::Coordinate:
            break;
    }
    return "ICCS";
}

// Whether a Format tag names a notation the reader knows. An empty tag leaves `style` empty: each move
// is then read by its look.
bool ReadFormat(std::string_view format, std::optional<NotationStyle>& style) {
    style.reset();
    if (format == "ICCS") {
        style = NotationStyle::Coordinate;
    } else if (format == "WXF" || format == "AXF") {
        style = NotationStyle::Wxf;
    } else if (format == "Chinese") {
        style = NotationStyle::Chinese;
    }
    return style.has_value() || format.empty();
}

// A tag value may not break the line it stands on (a line feed becomes a space); quotes and backslashes
// are escaped.
std::string EscapeTagValue(std::string_view value) {
    std::string out;
    for (const char c : value) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string IccsText(std::string_view move) {
    std::string text;
    text += static_cast<char>(move[0] - 'a' + 'A');
    text += move[1];
    text += '-';
    text += static_cast<char>(move[2] - 'a' + 'A');
    text += move[3];
    return text;
}

PieceColor SideOf(std::string_view gameFen) {
    const std::size_t space = gameFen.find(' ');
    return space != std::string_view::npos && gameFen.substr(space + 1, 1) == "b" ? PieceColor::Black
                                                                                  : PieceColor::Red;
}

// Lays move tokens out on lines of at most 80 characters.
class MoveTextLines {
  public:
    void Add(const std::string& token) {
        if (!line.empty() && line.size() + 1 + token.size() > kLineWidth) {
            text += line + '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + token;
    }
    std::string Finish() { return text + line + '\n'; }

  private:
    std::string text;
    std::string line;
};

// ---- reading ---------------------------------------------------------------------------------------

struct ReadError {
    std::int32_t line;
    std::string message;
};

class RecordReader {
  public:
    explicit RecordReader(std::string_view source) : text(source) {
        if (text.substr(0, 3) == "\xEF\xBB\xBF") {
            at = 3;
        }
    }

    GameRecord Read() {
        ReadTags();
        SetUpBoard();
        ReadMoves();
        return std::move(record);
    }

  private:
    [[noreturn]] void Fail(std::int32_t onLine, std::string message) const {
        throw ReadError{onLine, std::move(message)};
    }

    bool AtEnd() const { return at >= text.size(); }
    char Peek() const { return text[at]; }
    void Advance() {
        line += text[at] == '\n' ? 1 : 0;
        ++at;
    }
    void SkipSpace() {
        while (!AtEnd() && IsSpace(Peek())) {
            Advance();
        }
    }
    void SkipToEndOfLine() {
        while (!AtEnd() && Peek() != '\n') {
            Advance();
        }
    }

    // ---- tags ----

    void ReadTags() {
        while (true) {
            SkipSpace();
            if (!AtEnd() && Peek() == '%' && (at == 0 || text[at - 1] == '\n')) {
                SkipToEndOfLine();  // an escape line, for other programs
                continue;
            }
            if (AtEnd() || Peek() != '[') {
                return;
            }
            ReadTag();
        }
    }

    void ReadTag() {
        const std::int32_t tagLine = line;
        const auto failTag = [&](const std::string& why) {
            Fail(tagLine, "a tag must read [Name \"value\"] on one line: " + why);
        };
        Advance();  // '['
        SkipSpacesOnLine();
        const std::size_t nameStart = at;
        while (!AtEnd() && IsTagNameCharacter(Peek())) {
            Advance();
        }
        const std::string name(text.substr(nameStart, at - nameStart));
        if (name.empty()) {
            failTag("the name is missing");
        }
        SkipSpacesOnLine();
        if (AtEnd() || Peek() != '"') {
            failTag("the value of " + TextExcerpt::Quote(name) + " must be in double quotes");
        }
        Advance();
        std::string value;
        while (true) {
            if (AtEnd() || Peek() == '\n') {
                failTag("the value of " + TextExcerpt::Quote(name) + " has no closing quote");
            }
            const char c = Peek();
            Advance();
            if (c == '"') {
                break;
            }
            if (c == '\\' && !AtEnd() && (Peek() == '"' || Peek() == '\\')) {
                value += Peek();
                Advance();
                continue;
            }
            value += c;
        }
        SkipSpacesOnLine();
        if (AtEnd() || Peek() != ']') {
            failTag("the tag " + TextExcerpt::Quote(name) + " has no closing bracket");
        }
        Advance();
        StoreTag(name, std::move(value), tagLine);
    }

    void SkipSpacesOnLine() {
        while (!AtEnd() && IsSpace(Peek()) && Peek() != '\n') {
            Advance();
        }
    }

    void StoreTag(const std::string& name, std::string value, std::int32_t tagLine) {
        std::string* known = nullptr;
        if (name == "Event") {
            known = &record.Event;
        } else if (name == "Site") {
            known = &record.Site;
        } else if (name == "Date") {
            known = &record.Date;
        } else if (name == "Round") {
            known = &record.Round;
        } else if (name == "Red") {
            known = &record.Red;
        } else if (name == "Black") {
            known = &record.Black;
        }
        if (known) {
            *known = std::move(value);
            return;
        }
        if (name == "Result") {
            if (!IsResult(value)) {
                Fail(tagLine,
                     "the Result tag must be 1-0, 0-1, 1/2-1/2 or *, not " + TextExcerpt::Quote(value));
            }
            record.Result = std::move(value);
            resultTagLine = tagLine;
        } else if (name == "Game") {
            if (value != GameRecord::GAME_TAG) {
                Fail(tagLine,
                     "the Game tag names " + TextExcerpt::Quote(value) + ", not a game of Chinese Chess");
            }
        } else if (name == "FEN") {
            fen = std::move(value);
            fenLine = tagLine;
        } else if (name == "Format") {
            if (!ReadFormat(value, format)) {
                Fail(tagLine,
                     "the Format tag must be ICCS, WXF or Chinese, not " + TextExcerpt::Quote(value));
            }
        } else if (name != "SetUp") {
            record.OtherTags.emplace_back(name, std::move(value));
        }
    }

    // ---- the start position ----

    void SetUpBoard() {
        if (!fen) {
            board = Board::NewGameBoard();
            return;
        }
        std::vector<std::string_view> fields;
        std::string_view rest = *fen;
        while (!rest.empty()) {
            const std::size_t space = rest.find(' ');
            const std::string_view field = rest.substr(0, space);
            if (!field.empty()) {
                fields.push_back(field);
            }
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        }
        if (fields.empty()) {
            Fail(fenLine, "the FEN tag is empty");
        }
        if (const auto problem = PlacementCheck::Problem(fields[0])) {
            Fail(fenLine, "the FEN tag holds no real position: " + *problem);
        }
        if (fields.size() >= 2) {
            const std::string_view side = fields[1];
            if (side == "b" || side == "B") {
                side_ = PieceColor::Black;
            } else if (side != "w" && side != "W" && side != "r" && side != "R") {
                Fail(fenLine,
                     "the side to move in the FEN tag must be w or b, not " + TextExcerpt::Quote(side));
            }
        }
        const std::string gameFen = FENUtils::GameFEN(fields[0], side_, 0, 1);
        record.StartFen = gameFen == FENUtils::GameFEN(FENUtils::DEFAULT_START_POS_FEN, PieceColor::Red, 0, 1)
                              ? std::string()
                              : gameFen;
        board = Board::NewGameBoard(fields[0]);
    }

    // ---- moves ----

    void ReadMoves() {
        while (true) {
            SkipSpace();
            if (AtEnd()) {
                return;
            }
            const char c = Peek();
            if (c == '{') {
                SkipComment();
            } else if (c == ';' || (c == '%' && (at == 0 || text[at - 1] == '\n'))) {
                SkipToEndOfLine();  // a comment to the end of the line, or an escape line for other programs
            } else if (c == '(') {
                SkipVariation();
            } else if (c == ')') {
                Fail(line, "a variation closes that was never opened");
            } else if (c == '[') {
                Fail(line, "a tag stands among the moves");
            } else if (ReadToken()) {
                return;  // the result ended the game
            }
        }
    }

    void SkipComment() {
        const std::int32_t opened = line;
        while (!AtEnd() && Peek() != '}') {
            Advance();
        }
        if (AtEnd()) {
            Fail(opened, "a comment opened here is never closed");
        }
        Advance();
    }

    void SkipVariation() {
        const std::int32_t opened = line;
        std::int32_t depth = 0;
        while (!AtEnd()) {
            const char c = Peek();
            if (c == '{') {
                SkipComment();
                continue;
            }
            if (c == ';') {
                SkipToEndOfLine();
                continue;
            }
            Advance();
            if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                return;
            }
        }
        Fail(opened, "a variation opened here is never closed");
    }

    static bool IsDelimiter(char c) {
        return IsSpace(c) || c == '{' || c == '}' || c == '(' || c == ')' || c == ';';
    }

    // Reads one token; true when it was the result that ends the game.
    bool ReadToken() {
        const std::int32_t tokenLine = line;
        const std::size_t start = at;
        while (!AtEnd() && !IsDelimiter(Peek())) {
            Advance();
        }
        std::string_view token = text.substr(start, at - start);
        if (at == start) {
            Fail(tokenLine, "unexpected " + TextExcerpt::Quote(text.substr(at, 1)));
        }
        if (IsResult(token)) {
            FinishWithResult(token, tokenLine);
            return true;
        }
        token = WithoutMoveNumber(token);
        if (token.empty() || token[0] == '$') {
            if (token.size() > 1 &&
                !std::all_of(token.begin() + 1, token.end(), [](char d) { return d >= '0' && d <= '9'; })) {
                Fail(tokenLine, TextExcerpt::Quote(token) + " is not a numeric annotation");
            }
            return false;
        }
        while (token.size() > 1 && (token.back() == '!' || token.back() == '?')) {
            token.remove_suffix(1);
        }
        PlayToken(token, tokenLine);
        return false;
    }

    // Move numbers (12. or 12...) stand alone or before the move; a WXF move of four characters such as
    // 33.4 (the middle of three Soldiers on file 3) is not a number.
    static std::string_view WithoutMoveNumber(std::string_view token) {
        std::size_t digits = 0;
        while (digits < token.size() && token[digits] >= '0' && token[digits] <= '9') {
            ++digits;
        }
        std::size_t dots = digits;
        while (dots < token.size() && token[dots] == '.') {
            ++dots;
        }
        if (dots == digits) {
            return token;
        }
        if (dots == token.size() || token.size() != 4 || digits == 0) {
            return token.substr(dots);
        }
        return token;
    }

    void PlayToken(std::string_view token, std::int32_t tokenLine) {
        const NotationStyle style = format.value_or(MoveNotationUtils::DetectStyle(token));
        const MoveTextResult found = MoveNotationUtils::ParseMoveText(*board, token, side_, style);
        if (!found.Found()) {
            Fail(tokenLine, "move " + std::to_string(record.Moves.size() + 1) + ": " + found.Reason);
        }
        const auto [from, to] = NotationUtils::SplitMoveString(found.Move);
        board->MakeMove(from, to);
        record.Moves.push_back(found.Move);
        side_ = EnumUtils::Opponent(side_);
    }

    void FinishWithResult(std::string_view result, std::int32_t resultLine) {
        if (resultTagLine != 0 && result != record.Result) {
            Fail(resultLine, "the game ends with " + std::string(result) + " but its Result tag on line " +
                                 std::to_string(resultTagLine) + " says " + record.Result);
        }
        record.Result = std::string(result);
        SkipSpace();
        if (!AtEnd() && Peek() != '[') {
            Fail(line, "text follows the result: " + TextExcerpt::Quote(text.substr(at, 20)));
        }
    }

    std::string_view text;
    std::size_t at = 0;
    std::int32_t line = 1;
    GameRecord record;
    std::optional<std::string> fen;
    std::int32_t fenLine = 0;
    std::int32_t resultTagLine = 0;
    std::optional<NotationStyle> format;
    PieceColor side_ = PieceColor::Red;
    std::unique_ptr<Board> board;
};

}  // namespace

std::string GameRecord::StartPosition() const {
    if (StartFen.empty()) {
        return FENUtils::GameFEN(FENUtils::DEFAULT_START_POS_FEN, PieceColor::Red, 0, 1);
    }
    return StartFen;
}

std::string GameRecord::Write(NotationStyle style) const {
    if (!IsResult(Result)) {
        throw std::invalid_argument("GameRecord: the result must be 1-0, 0-1, 1/2-1/2 or *, not " +
                                    TextExcerpt::Quote(Result));
    }
    for (const auto& [name, value] : OtherTags) {
        if (!IsValidTagName(name)) {
            throw std::invalid_argument("GameRecord: " + TextExcerpt::Quote(name) + " is not a tag name");
        }
    }
    const std::string start = StartPosition();
    const std::string placement = FENUtils::PositionFEN(start);
    if (const auto problem = PlacementCheck::Problem(placement)) {
        throw std::invalid_argument("GameRecord: the start position is not a real one: " + *problem);
    }
    PieceColor side = SideOf(start);

    std::string out;
    const auto tag = [&out](std::string_view name, std::string_view value) {
        // Appended piece by piece: GCC 12 sees a false overlap in the chain of + at -O3 (-Wrestrict).
        out += '[';
        out += name;
        out += " \"";
        out += EscapeTagValue(value);
        out += "\"]\n";
    };
    tag("Game", GAME_TAG);
    tag("Event", Event);
    tag("Site", Site);
    tag("Date", Date);
    tag("Round", Round);
    tag("Red", Red);
    tag("Black", Black);
    tag("Result", Result);
    if (!StartFen.empty()) {
        tag("SetUp", "1");
        tag("FEN", placement + " " + NotationUtils::ColorChar(side) + " - - 0 1");
    }
    tag("Format", FormatName(style));
    for (const auto& [name, value] : OtherTags) {
        tag(name, value);
    }
    out += '\n';

    const std::vector<std::string> texts = MoveTexts(style);
    MoveTextLines lines;
    std::int32_t number = 1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (side == PieceColor::Red) {
            lines.Add(std::to_string(number) + ".");
        } else if (i == 0) {
            lines.Add(std::to_string(number) + ". ...");
        }
        lines.Add(style == NotationStyle::Coordinate ? IccsText(texts[i]) : texts[i]);
        if (side == PieceColor::Black) {
            ++number;
        }
        side = EnumUtils::Opponent(side);
    }
    lines.Add(Result);
    return out + lines.Finish();
}

std::vector<std::string> GameRecord::MoveTexts(NotationStyle style) const {
    MoveTextWriter writer(StartPosition());
    std::vector<std::string> texts;
    texts.reserve(Moves.size());
    for (const std::string& move : Moves) {
        texts.push_back(writer.Next(move, style));
    }
    return texts;
}

MoveTextWriter::MoveTextWriter(std::string_view startFen) {
    const std::string start = startFen.empty() ? GameRecord{}.StartPosition() : std::string(startFen);
    const std::string placement = FENUtils::PositionFEN(start);
    if (const auto problem = PlacementCheck::Problem(placement)) {
        throw std::invalid_argument("GameRecord: the start position is not a real one: " + *problem);
    }
    side = SideOf(start);
    board = Board::NewGameBoard(placement);
}

MoveTextWriter::~MoveTextWriter() = default;
MoveTextWriter::MoveTextWriter(MoveTextWriter&&) noexcept = default;
MoveTextWriter& MoveTextWriter::operator=(MoveTextWriter&&) noexcept = default;

std::string MoveTextWriter::Next(std::string_view given, NotationStyle style) {
    const std::string number = std::to_string(count + 1);
    std::string move;
    try {
        move = MoveNotationUtils::MoveText(*board, std::string(given), NotationStyle::Coordinate);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument("GameRecord: move " + number + ": " + error.what());
    }
    const auto piece = board->GetPiece(NotationUtils::ColumnIndex(move), NotationUtils::RowIndex(move));
    if (piece->Color() != side) {
        throw std::invalid_argument("GameRecord: move " + number + " (" + move + ") moves a " +
                                    EnumUtils::ToString(piece->Color()) + " piece on " +
                                    EnumUtils::ToString(side) + "'s turn");
    }
    std::string text =
        style == NotationStyle::Coordinate ? move : MoveNotationUtils::MoveText(*board, move, style);
    const auto [from, to] = NotationUtils::SplitMoveString(move);
    board->MakeMove(from, to);
    side = EnumUtils::Opponent(side);
    ++count;
    return text;
}

GameRecordReadResult GameRecord::Read(std::string_view text) {
    try {
        RecordReader reader(text);
        return GameRecordReadResult{reader.Read(), {}, 0};
    } catch (const ReadError& error) {
        return GameRecordReadResult{std::nullopt, "line " + std::to_string(error.line) + ": " + error.message,
                                    error.line};
    }
}

}  // namespace CChess::Core
