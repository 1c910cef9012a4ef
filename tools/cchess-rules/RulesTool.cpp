#include "RulesTool.h"

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>

#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"

namespace CChess::RulesTool {
namespace {

using Core::Board;
using Core::BoardBase;
using Core::EnumUtils;
using Core::MoveValidateEnum;
using Core::MoveValidation;
using Core::PieceColor;
using Core::PieceEnum;

constexpr std::string_view kUsage =
    "usage: cchess-rules legal \"<placement> <w|b>\"\n"
    "       cchess-rules check \"<placement> <w|b>\" <move>\n"
    "       cchess-rules play  \"<placement> <w|b>\" <move>...\n";

// Input the tool refuses; its message goes to standard error with exit status 2.
struct BadInput {
    std::string message;
};

struct Position {
    std::unique_ptr<Board> board;
    PieceColor sideToMove;
};

struct Move {
    std::int32_t column, row, targetColumn, targetRow;
};

// Width of one rank of a placement field, or none when it holds a character that is neither a piece
// letter nor a digit 1 to 9. Counts the Generals it meets.
std::optional<std::int32_t> RankWidth(std::string_view rank, std::array<int, 2>& generals) {
    std::int32_t width = 0;
    for (const char c : rank) {
        if (c >= '1' && c <= '9') {
            width += c - '0';
            continue;
        }
        const PieceEnum piece = EnumUtils::PieceEnumFromChar(c);
        if (piece == PieceEnum::None) {
            return std::nullopt;
        }
        if (piece == PieceEnum::RedGeneral) {
            ++generals[0];
        }
        if (piece == PieceEnum::BlackGeneral) {
            ++generals[1];
        }
        ++width;
    }
    return width;
}

// The board's own reader takes any text; the tool insists on a real position so that callers learn of
// their mistakes instead of getting answers about a half-empty board.
void ValidatePlacement(std::string_view placement) {
    std::array<int, 2> generals{0, 0};
    std::int32_t ranks = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = placement.find('/', start);
        const std::string_view rank =
            placement.substr(start, slash == std::string_view::npos ? slash : slash - start);
        ++ranks;
        const std::optional<std::int32_t> width = RankWidth(rank, generals);
        if (!width) {
            throw BadInput{"rank " + std::to_string(ranks) + " \"" + std::string(rank) +
                           "\" has a character that is neither a piece letter nor a digit 1 to 9"};
        }
        if (*width != BoardBase::BOARD_COLUMN_COUNT) {
            throw BadInput{"rank " + std::to_string(ranks) + " \"" + std::string(rank) + "\" is " +
                           std::to_string(*width) + " points wide, not 9"};
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    if (ranks != BoardBase::BOARD_ROW_COUNT) {
        throw BadInput{"the placement has " + std::to_string(ranks) + " ranks, not 10"};
    }
    if (generals[0] != 1 || generals[1] != 1) {
        throw BadInput{"a position needs exactly one General (K, k) of each colour"};
    }
}

Position ParsePosition(const std::string& text) {
    const std::size_t space = text.find(' ');
    if (space == std::string::npos) {
        throw BadInput{"\"" + text + "\" is not a position: expected \"<placement> <w|b>\""};
    }
    const std::string placement = Core::FENUtils::PositionFEN(text);
    ValidatePlacement(placement);
    const std::size_t sideEnd = text.find(' ', space + 1);
    const std::string_view side = std::string_view(text).substr(
        space + 1, sideEnd == std::string::npos ? sideEnd : sideEnd - space - 1);
    if (side != "w" && side != "b") {
        throw BadInput{"the side to move must be w or b, not \"" + std::string(side) + "\""};
    }
    const PieceColor sideToMove = side == "b" ? PieceColor::Black : PieceColor::Red;
    return Position{Board::NewGameBoard(placement), sideToMove};
}

Move ParseMove(const std::string& text) {
    if (text.size() != 4) {
        throw BadInput{"\"" + text + "\" is not a move text: expected four characters such as h2e2"};
    }
    const auto [from, to] = Core::NotationUtils::SplitMoveString(text);
    const Move move{Core::NotationUtils::ColumnIndex(from), Core::NotationUtils::RowIndex(from),
                    Core::NotationUtils::ColumnIndex(to), Core::NotationUtils::RowIndex(to)};
    if (move.column < 0 || move.row < 0 || move.targetColumn < 0 || move.targetRow < 0) {
        throw BadInput{"\"" + text + "\" is not a move text: squares are a letter a to i and a digit 0 to 9"};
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
        throw BadInput{"\"" + args[0] + "\" takes " + std::to_string(count - 1) + " argument(s)"};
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

// Same scan as HasAnyLegalMove: pieces rows 0 to 9 and columns 0 to 8, targets in the same order.
int Legal(const std::vector<std::string>& args, std::ostream& out) {
    ExpectArguments(args, 2);
    Position position = ParsePosition(args[1]);
    for (std::int32_t from = 0; from < kPoints; ++from) {
        const auto piece = position.board->GetPiece(from % BoardBase::BOARD_COLUMN_COUNT,
                                                    from / BoardBase::BOARD_COLUMN_COUNT);
        if (piece && piece->Color() == position.sideToMove) {
            PrintLegalMovesFrom(*position.board, from, position.sideToMove, out);
        }
    }
    return kExitOk;
}

int CheckOne(const std::vector<std::string>& args, std::ostream& out) {
    ExpectArguments(args, 3);
    Position position = ParsePosition(args[1]);
    const Move move = ParseMove(args[2]);
    out << VerdictLine(Check(*position.board, move, position.sideToMove)) << '\n';
    return kExitOk;
}

int Play(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() < 2) {
        throw BadInput{"\"play\" takes a position and moves"};
    }
    Position position = ParsePosition(args[1]);
    std::vector<Move> moves;
    for (std::size_t i = 2; i < args.size(); ++i) {
        moves.push_back(ParseMove(args[i]));
    }

    Board& board = *position.board;
    PieceColor side = position.sideToMove;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const MoveValidation verdict = Check(board, moves[i], side);
        if (verdict.MoveValidate != MoveValidateEnum::LegalMove) {
            out << board.PositionFEN() << '\n' << args[i + 2] << ' ' << VerdictLine(verdict) << '\n';
            return kExitMoveRefused;
        }
        const auto [from, to] = Core::NotationUtils::SplitMoveString(args[i + 2]);
        board.MakeMove(from, to);
        side = EnumUtils::Opponent(side);
    }
    out << board.PositionFEN() << '\n';
    return kExitOk;
}

int Dispatch(const std::vector<std::string>& args, std::ostream& out) {
    if (args.empty()) {
        throw BadInput{"no command given"};
    }
    if (args[0] == "legal") {
        return Legal(args, out);
    }
    if (args[0] == "check") {
        return CheckOne(args, out);
    }
    if (args[0] == "play") {
        return Play(args, out);
    }
    throw BadInput{"unknown command \"" + args[0] + "\""};
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        return Dispatch(args, out);
    } catch (const BadInput& bad) {
        err << "cchess-rules: " << bad.message << '\n' << kUsage;
    } catch (const std::exception& error) {
        err << "cchess-rules: " << error.what() << '\n';
    }
    return kExitBadInput;
}

}  // namespace CChess::RulesTool
