#include "CChess/Core/Models/Board.h"

#include <cctype>
#include <stdexcept>

#include "CChess/Core/Models/Pieces/Advisor.h"
#include "CChess/Core/Models/Pieces/Cannon.h"
#include "CChess/Core/Models/Pieces/Elephant.h"
#include "CChess/Core/Models/Pieces/General.h"
#include "CChess/Core/Models/Pieces/Horse.h"
#include "CChess/Core/Models/Pieces/Rook.h"
#include "CChess/Core/Models/Pieces/Soldier.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/Log.h"
#include "CChess/Core/Utils/NotationUtils.h"

namespace CChess::Core {
namespace {

constexpr std::string_view kLogTag = "Board";

MoveValidation Refused(MoveValidateEnum verdict, std::string description) {
    MoveValidation result;
    result.MoveValidate = verdict;
    result.Description = std::move(description);
    return result;
}

MoveValidation Invalid(std::string description) {
    return Refused(MoveValidateEnum::InvalidMove, std::move(description));
}

std::string Square(std::int32_t column, std::int32_t row) {
    return NotationUtils::BoardPos(column, row);
}

std::shared_ptr<Piece> CreatePiece(PieceEnum pieceEnum) {
    const PieceColor color = EnumUtils::PieceColorFromPieceEnum(pieceEnum);
    switch (pieceEnum) {
        case PieceEnum::RedRook:
        case PieceEnum::BlackRook:
            return std::make_shared<Rook>(color);
        case PieceEnum::RedHorse:
        case PieceEnum::BlackHorse:
            return std::make_shared<Horse>(color);
        case PieceEnum::RedElephant:
        case PieceEnum::BlackElephant:
            return std::make_shared<Elephant>(color);
        case PieceEnum::RedAdviser:
        case PieceEnum::BlackAdviser:
            return std::make_shared<Advisor>(color);
        case PieceEnum::RedGeneral:
        case PieceEnum::BlackGeneral:
            return std::make_shared<General>(color);
        case PieceEnum::RedCannon:
        case PieceEnum::BlackCannon:
            return std::make_shared<Cannon>(color);
        case PieceEnum::RedSoldier:
        case PieceEnum::BlackSoldier:
            return std::make_shared<Soldier>(color);
        case PieceEnum::None:
            break;
    }
    return nullptr;
}

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void ThrowPieceOffBoard(char letter, std::int64_t column, std::int64_t row) {
    throw std::out_of_range(std::string("initGameWithFen: piece '") + letter + "' would land on column " +
                            std::to_string(column) + ", row " + std::to_string(row) + ", off the board");
}

}  // namespace

std::unique_ptr<Board> Board::NewGameBoard(std::string_view customFen) {
    auto board = std::make_unique<Board>();
    board->initGame(customFen);
    return board;
}

void Board::initGame(std::string_view customFen) {
    if (customFen.empty()) {
        initGameDefault();
        return;
    }
    initGameWithFen(customFen);
}

void Board::initGameDefault() {
    Log(LogLevel::Info, std::string(kLogTag) + ": initDefaultGame");
    SetRed<Rook>('a', 0);
    SetRed<Horse>('b', 0);
    SetRed<Elephant>('c', 0);
    SetRed<Advisor>('d', 0);
    SetRed<General>('e', 0);
    SetRed<Advisor>('f', 0);
    SetRed<Elephant>('g', 0);
    SetRed<Horse>('h', 0);
    SetRed<Rook>('i', 0);
    SetRed<Cannon>('b', 2);
    SetRed<Cannon>('h', 2);
    for (const char column : {'a', 'c', 'e', 'g', 'i'}) {
        SetRed<Soldier>(column, 3);
    }

    SetBlack<Rook>('a', 9);
    SetBlack<Horse>('b', 9);
    SetBlack<Elephant>('c', 9);
    SetBlack<Advisor>('d', 9);
    SetBlack<General>('e', 9);
    SetBlack<Advisor>('f', 9);
    SetBlack<Elephant>('g', 9);
    SetBlack<Horse>('h', 9);
    SetBlack<Rook>('i', 9);
    SetBlack<Cannon>('b', 7);
    SetBlack<Cannon>('h', 7);
    for (const char column : {'a', 'c', 'e', 'g', 'i'}) {
        SetBlack<Soldier>(column, 6);
    }
}

void Board::initGameWithFen(std::string_view positionFen) {
    Log(LogLevel::Info, std::string(kLogTag) + ": initGameWithFen: " + std::string(positionFen));
    // Wide counters: a long text of digits or ranks must not overflow before a piece lands off the board.
    std::int64_t row = BOARD_ROW_COUNT - 1;
    std::int64_t column = 0;
    for (const char c : positionFen) {
        if (c == '/') {
            --row;
            column = 0;
            continue;
        }
        if (IsDecimalDigit(c)) {
            column += c - '0';
            continue;
        }
        const PieceEnum pieceEnum = EnumUtils::PieceEnumFromChar(c);
        if (pieceEnum != PieceEnum::None) {
            if (row < 0 || column >= BOARD_COLUMN_COUNT) {
                ThrowPieceOffBoard(c, column, row);
            }
            SetPiece(pieceEnum, static_cast<std::int32_t>(column), static_cast<std::int32_t>(row));
        }
        ++column;
    }
}

template <class T>
std::shared_ptr<Piece> Board::SetNew(PieceColor color, char columnLetter, std::int32_t rowNumber) {
    std::shared_ptr<Piece> piece = std::make_shared<T>(color);
    setPiece(piece, NotationUtils::ColumnIndex(columnLetter), NotationUtils::RowIndex(rowNumber));
    return piece;
}

template <class T>
std::shared_ptr<Piece> Board::SetRed(char columnLetter, std::int32_t rowNumber) {
    return SetNew<T>(PieceColor::Red, columnLetter, rowNumber);
}

template <class T>
std::shared_ptr<Piece> Board::SetBlack(char columnLetter, std::int32_t rowNumber) {
    return SetNew<T>(PieceColor::Black, columnLetter, rowNumber);
}

void Board::SetPiece(PieceEnum pieceEnum, std::int32_t colIdx, std::int32_t rowIdx) {
    std::shared_ptr<Piece> piece = CreatePiece(pieceEnum);
    if (piece) {
        setPiece(std::move(piece), colIdx, rowIdx);
    }
}

bool Board::isFreePath(std::int32_t column, std::int32_t row, std::int32_t targetColumn,
                       std::int32_t targetRow) const {
    const Piece* piece = isOnBoard(column, row) ? cellAt(column, row).get() : nullptr;
    if (dynamic_cast<const Horse*>(piece)) {
        return isFreePathHorse(column, row, targetColumn, targetRow);
    }
    if (dynamic_cast<const Cannon*>(piece)) {
        return isFreePathCannon(column, row, targetColumn, targetRow);
    }
    return isStraightPathFree(column, row, targetColumn, targetRow);
}

bool Board::isFreePathHorse(std::int32_t column, std::int32_t row, std::int32_t targetColumn,
                            std::int32_t targetRow) const {
    // 64-bit differences: the target may be any 32-bit point.
    const std::int64_t dColumn = std::int64_t{targetColumn} - column;
    const std::int64_t dRow = std::int64_t{targetRow} - row;
    std::int32_t legColumn = column;
    std::int32_t legRow = row;
    if (dColumn == 2 || dColumn == -2) {
        legColumn += static_cast<std::int32_t>(dColumn / 2);
    } else if (dRow == 2 || dRow == -2) {
        legRow += static_cast<std::int32_t>(dRow / 2);
    }
    // Without a two-point leg the leg is the horse's own point, which is never free.
    if (!isOnBoard(legColumn, legRow)) {
        return false;
    }
    return !cellAt(legColumn, legRow);
}

bool Board::isFreePathCannon(std::int32_t column, std::int32_t row, std::int32_t targetColumn,
                             std::int32_t targetRow) const {
    const Piece& cannon = *cellAt(column, row);
    const Piece* target =
        isOnBoard(targetColumn, targetRow) ? cellAt(targetColumn, targetRow).get() : nullptr;
    const bool capture = target && target->Color() != cannon.Color();
    const std::int32_t screens = countPiecesBetween(column, row, targetColumn, targetRow, 2);
    return capture ? screens == 1 : screens == 0;
}

MoveValidation Board::CheckLegalMove(std::int32_t column, std::int32_t row, std::int32_t targetColumn,
                                     std::int32_t targetRow, PieceColor color) {
    if (!isOnBoard(targetColumn, targetRow)) {
        return Invalid("Target position is out of the bounds.");
    }
    if (column == targetColumn && row == targetRow) {
        const std::string target = Square(targetColumn, targetRow);
        return Invalid("Current position " + target + " and target position " + target + " are equals.");
    }
    const std::shared_ptr<Piece> piece = GetPiece(column, row);
    if (!piece) {
        return Invalid("The piece was not found at position " + Square(column, row));
    }

    const PieceColor own = piece->Color();
    if ((color == PieceColor::Black && own == PieceColor::Red) ||
        (color == PieceColor::Red && own == PieceColor::Black)) {
        return Invalid("The piece selected has wrong color.");
    }
    if (!piece->IsValidArea(targetColumn, targetRow)) {
        return Invalid("Position " + Square(targetColumn, targetRow) + " is NOT a valid area of " +
                       piece->ToString());
    }
    // A raw pointer is enough: the suicide test puts this very object back before it returns.
    const Piece* occupant = cellAt(targetColumn, targetRow).get();
    const bool withCapture = occupant && occupant->Color() != own;
    if (!piece->IsValidMovement(withCapture, row, column, targetRow, targetColumn)) {
        return Invalid("The " + piece->ToString() + " at position " + Square(column, row) +
                       " cannot move to " + Square(targetColumn, targetRow));
    }
    if (!isFreePath(column, row, targetColumn, targetRow)) {
        return Invalid("Not FREE PATH from " + Square(column, row) + " to " +
                       Square(targetColumn, targetRow) + " for " + piece->ToString() + ".");
    }
    if (occupant && occupant->Color() == own) {
        return Invalid("There is already present a " + EnumUtils::ToString(own) + " piece at position " +
                       Square(targetColumn, targetRow));
    }
    if (isSuicideMove(column, row, targetColumn, targetRow, color)) {
        MoveValidation result = Refused(MoveValidateEnum::SuicideMove,
                                        EnumUtils::ToString(color) + " King is checked when play this move");
        result.threatPosition = cachedThreatPos;
        return result;
    }
    MoveValidation result;
    result.CapturedOpponent = occupant != nullptr;
    return result;
}

std::string Board::PositionFEN() const {
    std::string text;
    for (std::int32_t row = BOARD_ROW_COUNT - 1; row >= 0; --row) {
        if (row != BOARD_ROW_COUNT - 1) {
            text += '/';
        }
        std::int32_t empty = 0;
        for (std::int32_t column = 0; column < BOARD_COLUMN_COUNT; ++column) {
            const auto& piece = cellAt(column, row);
            if (!piece) {
                ++empty;
                continue;
            }
            if (empty > 0) {
                text += std::to_string(empty);
            }
            const bool red = piece->Color() == PieceColor::Red;
            for (const char letter : piece->Letter()) {
                const auto u = static_cast<unsigned char>(letter);
                text += static_cast<char>(red ? std::toupper(u) : std::tolower(u));
            }
            empty = 0;
        }
        if (empty > 0) {
            text += std::to_string(empty);
        }
    }
    return text;
}

}  // namespace CChess::Core
