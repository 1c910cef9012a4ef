#include "RulesTool.h"

#include <cctype>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>

#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Core/Utils/MoveNotationUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "CChess/Core/Utils/PlacementCheck.h"
#include "CChess/Core/Utils/TextExcerpt.h"

namespace CChess::RulesTool {
namespace {

using Core::Board;
using Core::BoardBase;
using Core::EnumUtils;
using Core::MoveValidateEnum;
using Core::MoveValidation;
using Core::PieceColor;

constexpr std::string_view kUsage =
    "usage: cchess-rules legal    \"<placement> <w|b>\"\n"
    "       cchess-rules check    \"<placement> <w|b>\" <move>\n"
    "       cchess-rules play     \"<placement> <w|b>\" <move>...\n"
    "       cchess-rules notation \"<placement> <w|b>\" <move>... [--wxf|--chinese|--traditional]\n"
    "       cchess-rules parse    \"<placement> <w|b>\" <text>... [--wxf|--chinese]\n";

// Input the tool refuses; its message goes to standard error with exit status 2.
struct BadInput {
    std::string message;
};

std::string Quote(std::string_view text) {
    return Core::TextExcerpt::Quote(text);
}

// A move text that names no legal move or more than one: exit status 2 like bad input, but the reason
// says all there is to say, so no usage follows it.
struct UnnamedMove {
    std::string reason;
};

struct Position {
    std::unique_ptr<Board> board;
    PieceColor sideToMove;
};

struct Move {
    std::int32_t column, row, targetColumn, targetRow;
};

void ValidatePlacement(std::string_view placement) {
    if (const auto problem = Core::PlacementCheck::Problem(placement)) {
        throw BadInput{*problem};
    }
}

// Positions a game cannot reach are still answered, but the caller is told: with facing Generals, or with
// the side not to move in check, the side to move could take the General.
void WarnAboutPosition(Board& board, PieceColor sideToMove, std::ostream& err) {
    const auto red = board.GetKingSquare(PieceColor::Red);
    const auto black = board.GetKingSquare(PieceColor::Black);
    const std::int32_t column = Core::NotationUtils::ColumnIndex(*red);
    if (column == Core::NotationUtils::ColumnIndex(*black)) {
        bool open = true;
        for (std::int32_t row = Core::NotationUtils::RowIndex(*red) + 1;
             row < Core::NotationUtils::RowIndex(*black); ++row) {
            open = open && board.GetPiece(column, row) == nullptr;
        }
        if (open) {
            err << "cchess-rules: warning: the Generals face each other on column " << (*red)[0]
                << " with nothing between them\n";
            return;
        }
    }
    const PieceColor waiting = EnumUtils::Opponent(sideToMove);
    if (board.IsKingChecked(waiting)) {
        err << "cchess-rules: warning: " << EnumUtils::ToString(waiting) << "'s General is in check although "
            << EnumUtils::ToString(sideToMove) << " is to move\n";
    }
}

Position ParsePosition(const std::string& text, std::ostream& err) {
    const std::size_t space = text.find(' ');
    if (space == std::string::npos) {
        throw BadInput{Quote(text) + " is not a position: expected \"<placement> <w|b>\""};
    }
    const std::string placement = Core::FENUtils::PositionFEN(text);
    ValidatePlacement(placement);
    const std::size_t sideEnd = text.find(' ', space + 1);
    const std::string_view side = std::string_view(text).substr(
        space + 1, sideEnd == std::string::npos ? sideEnd : sideEnd - space - 1);
    if (side != "w" && side != "b") {
        throw BadInput{"the side to move must be w or b, not " + Quote(side)};
    }
    const PieceColor sideToMove = side == "b" ? PieceColor::Black : PieceColor::Red;
    Position position{Board::NewGameBoard(placement), sideToMove};
    WarnAboutPosition(*position.board, sideToMove, err);
    return position;
}

// The game FEN of a position: what `legal` and the others read back.
std::string GameFen(const Board& board, PieceColor sideToMove) {
    return Core::FENUtils::GameFEN(board.PositionFEN(), sideToMove, 0, 1);
}

Move ParseMove(const std::string& text) {
    if (text.size() != 4) {
        throw BadInput{Quote(text) + " is not a move text: expected four characters such as h2e2"};
    }
    const auto [from, to] = Core::NotationUtils::SplitMoveString(text);
    const Move move{Core::NotationUtils::ColumnIndex(from), Core::NotationUtils::RowIndex(from),
                    Core::NotationUtils::ColumnIndex(to), Core::NotationUtils::RowIndex(to)};
    if (move.column < 0 || move.row < 0 || move.targetColumn < 0 || move.targetRow < 0) {
        throw BadInput{Quote(text) + " is not a move text: squares are a letter a to i and a digit 0 to 9"};
    }
    return move;
}

MoveValidation Check(Board& board, const Move& move, PieceColor color) {
    return board.CheckLegalMove(move.column, move.row, move.targetColumn, move.targetRow, color);
}

std::string VerdictLine(const MoveValidation& verdict) {
    return EnumUtils::ToString(verdict.MoveValidate) + " " + verdict.Description;
}

void ExpectArguments(const std::vector<std::string>& args, std::size_t count) {
    if (args.size() != count) {
        throw BadInput{Quote(args[0]) + " takes " + std::to_string(count - 1) + " argument(s)"};
    }
}

constexpr std::int32_t kPoints = BoardBase::BOARD_ROW_COUNT * BoardBase::BOARD_COLUMN_COUNT;

// Point number n is row n / 9, column n % 9: counting up is the board's scan order.
std::string SquareOf(std::int32_t point) {
    return Core::NotationUtils::BoardPos(point % BoardBase::BOARD_COLUMN_COUNT,
                                         point / BoardBase::BOARD_COLUMN_COUNT);
}

void PrintLegalMovesFrom(Board& board, std::int32_t from, PieceColor side, std::ostream& out) {
    const std::int32_t column = from % BoardBase::BOARD_COLUMN_COUNT;
    const std::int32_t row = from / BoardBase::BOARD_COLUMN_COUNT;
    for (std::int32_t to = 0; to < kPoints; ++to) {
        const Move move{column, row, to % BoardBase::BOARD_COLUMN_COUNT, to / BoardBase::BOARD_COLUMN_COUNT};
        if (Check(board, move, side).MoveValidate == MoveValidateEnum::LegalMove) {
            out << SquareOf(from) << SquareOf(to) << '\n';
        }
    }
}

struct Streams {
    std::ostream& out;
    std::ostream& err;
};

// Same scan as HasAnyLegalMove: pieces rows 0 to 9 and columns 0 to 8, targets in the same order.
int Legal(const std::vector<std::string>& args, const Streams& io) {
    ExpectArguments(args, 2);
    Position position = ParsePosition(args[1], io.err);
    for (std::int32_t from = 0; from < kPoints; ++from) {
        const auto piece = position.board->GetPiece(from % BoardBase::BOARD_COLUMN_COUNT,
                                                    from / BoardBase::BOARD_COLUMN_COUNT);
        if (piece && piece->Color() == position.sideToMove) {
            PrintLegalMovesFrom(*position.board, from, position.sideToMove, io.out);
        }
    }
    return kExitOk;
}

int CheckOne(const std::vector<std::string>& args, const Streams& io) {
    ExpectArguments(args, 3);
    Position position = ParsePosition(args[1], io.err);
    const Move move = ParseMove(args[2]);
    io.out << VerdictLine(Check(*position.board, move, position.sideToMove)) << '\n';
    return kExitOk;
}

void MakeMove(Board& board, const std::string& moveText) {
    const auto [from, to] = Core::NotationUtils::SplitMoveString(moveText);
    board.MakeMove(from, to);
}

int Play(const std::vector<std::string>& args, const Streams& io) {
    if (args.size() < 2) {
        throw BadInput{"\"play\" takes a position and moves"};
    }
    Position position = ParsePosition(args[1], io.err);
    std::vector<Move> moves;
    for (std::size_t i = 2; i < args.size(); ++i) {
        moves.push_back(ParseMove(args[i]));
    }

    Board& board = *position.board;
    PieceColor side = position.sideToMove;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const MoveValidation verdict = Check(board, moves[i], side);
        if (verdict.MoveValidate != MoveValidateEnum::LegalMove) {
            io.out << GameFen(board, side) << '\n' << args[i + 2] << ' ' << VerdictLine(verdict) << '\n';
            return kExitMoveRefused;
        }
        MakeMove(board, args[i + 2]);
        side = EnumUtils::Opponent(side);
    }
    io.out << GameFen(board, side) << '\n';
    return kExitOk;
}

// The arguments after the position, with the one style option taken out.
struct StyledArguments {
    std::vector<std::string> items;
    std::optional<Core::NotationStyle> style;
};

StyledArguments SplitStyle(const std::vector<std::string>& args, bool traditionalAllowed) {
    StyledArguments result;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::optional<Core::NotationStyle> style;
        if (arg == "--wxf") {
            style = Core::NotationStyle::Wxf;
        } else if (arg == "--chinese") {
            style = Core::NotationStyle::Chinese;
        } else if (arg == "--traditional" && traditionalAllowed) {
            style = Core::NotationStyle::ChineseTraditional;
        } else if (arg.size() > 2 && arg.rfind("--", 0) == 0 &&
                   std::isalpha(static_cast<unsigned char>(arg[2]))) {
            // Only a word makes an option: --=6 is the WXF text of the rearmost of four Soldiers.
            throw BadInput{"unknown option " + Quote(arg)};
        }
        if (!style) {
            result.items.push_back(arg);
            continue;
        }
        if (result.style) {
            throw BadInput{"give at most one notation option"};
        }
        result.style = style;
    }
    return result;
}

// Each move's text in turn, the moves played one after another. A refused move ends the list with its
// verdict, as `play` does.
int Notation(const std::vector<std::string>& args, const Streams& io) {
    if (args.size() < 2) {
        throw BadInput{"\"notation\" takes a position and moves"};
    }
    const StyledArguments styled = SplitStyle(args, true);
    Position position = ParsePosition(args[1], io.err);
    std::vector<Move> moves;
    for (const auto& item : styled.items) {
        moves.push_back(ParseMove(item));
    }
    const Core::NotationStyle style = styled.style.value_or(Core::NotationStyle::Wxf);
    Board& board = *position.board;
    PieceColor side = position.sideToMove;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const MoveValidation verdict = Check(board, moves[i], side);
        if (verdict.MoveValidate != MoveValidateEnum::LegalMove) {
            io.out << styled.items[i] << ' ' << VerdictLine(verdict) << '\n';
            return kExitMoveRefused;
        }
        io.out << Core::MoveNotationUtils::MoveText(board, styled.items[i], style) << '\n';
        MakeMove(board, styled.items[i]);
        side = EnumUtils::Opponent(side);
    }
    return kExitOk;
}

// The coordinate move of each text in turn. A text that names no move, or more than one, is bad input:
// nothing is printed but the reason.
int Parse(const std::vector<std::string>& args, const Streams& io) {
    if (args.size() < 2) {
        throw BadInput{"\"parse\" takes a position and move texts"};
    }
    const StyledArguments styled = SplitStyle(args, false);
    Position position = ParsePosition(args[1], io.err);
    Board& board = *position.board;
    PieceColor side = position.sideToMove;
    std::string lines;
    for (const auto& text : styled.items) {
        const Core::NotationStyle style = styled.style.value_or(Core::MoveNotationUtils::DetectStyle(text));
        const Core::MoveTextResult result = Core::MoveNotationUtils::ParseMoveText(board, text, side, style);
        if (!result.Found()) {
            throw UnnamedMove{result.Reason};
        }
        lines += result.Move + '\n';
        MakeMove(board, result.Move);
        side = EnumUtils::Opponent(side);
    }
    io.out << lines;
    return kExitOk;
}

int Dispatch(const std::vector<std::string>& args, const Streams& io) {
    if (args.empty()) {
        throw BadInput{"no command given"};
    }
    if (args[0] == "legal") {
        return Legal(args, io);
    }
    if (args[0] == "check") {
        return CheckOne(args, io);
    }
    if (args[0] == "play") {
        return Play(args, io);
    }
    if (args[0] == "notation") {
        return Notation(args, io);
    }
    if (args[0] == "parse") {
        return Parse(args, io);
    }
    throw BadInput{"unknown command " + Quote(args[0])};
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        return Dispatch(args, Streams{out, err});
    } catch (const UnnamedMove& unnamed) {
        err << "cchess-rules: " << unnamed.reason << '\n';
    } catch (const BadInput& bad) {
        err << "cchess-rules: " << bad.message << '\n' << kUsage;
    } catch (const std::exception& error) {
        err << "cchess-rules: " << error.what() << '\n';
    }
    return kExitBadInput;
}

}  // namespace CChess::RulesTool
