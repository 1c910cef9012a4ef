#include "CChess/Core/Models/BoardBase.h"

#include <stdexcept>

#include "CChess/Core/Models/Pieces/General.h"
#include "CChess/Core/Utils/Log.h"
#include "CChess/Core/Utils/NotationUtils.h"

namespace CChess::Core {
namespace {

constexpr std::int32_t Sign(std::int32_t value) {
    return (value > 0) - (value < 0);
}

constexpr bool ShareALine(std::int32_t dColumn, std::int32_t dRow) {
    return dColumn == 0 || dRow == 0 || dColumn == dRow || dColumn == -dRow;
}

[[noreturn]] void ThrowOffBoard(const char* operation, std::int32_t column, std::int32_t row) {
    throw std::out_of_range(std::string(operation) + ": point (column " + std::to_string(column) + ", row " +
                            std::to_string(row) + ") is off the board");
}

// Puts the trial move of the suicide test back however the test ends.
class TrialMove {
  public:
    TrialMove(std::shared_ptr<Piece>& source, std::shared_ptr<Piece>& target)
        : sourceCell(source), targetCell(target), occupant(std::move(target)) {
        targetCell = std::move(sourceCell);
    }
    ~TrialMove() {
        sourceCell = std::move(targetCell);
        targetCell = std::move(occupant);
    }
    TrialMove(const TrialMove&) = delete;
    TrialMove& operator=(const TrialMove&) = delete;

  private:
    std::shared_ptr<Piece>& sourceCell;
    std::shared_ptr<Piece>& targetCell;
    std::shared_ptr<Piece> occupant;
};

}  // namespace

std::shared_ptr<Piece> BoardBase::MakeMove(std::string_view fromPos, std::string_view toPos) {
    const std::int32_t fromCol = NotationUtils::ColumnIndex(fromPos);
    const std::int32_t fromRow = NotationUtils::RowIndex(fromPos);
    const std::int32_t toCol = NotationUtils::ColumnIndex(toPos);
    const std::int32_t toRow = NotationUtils::RowIndex(toPos);
    if (!isOnBoard(fromCol, fromRow)) {
        ThrowOffBoard("MakeMove", fromCol, fromRow);
    }
    if (!isOnBoard(toCol, toRow)) {
        ThrowOffBoard("MakeMove", toCol, toRow);
    }

    std::shared_ptr<Piece> moving = cellAt(fromCol, fromRow);
    if (!moving) {
        return nullptr;
    }
    std::shared_ptr<Piece> captured = cellAt(toCol, toRow);

    MoveData& record = moving->Color() == PieceColor::Red ? lastRedMove : lastBlackMove;
    record.SetData(fromCol, fromRow, toCol, toRow, moving, std::move(captured));
    cellAt(toCol, toRow) = moving;
    if (toCol != fromCol || toRow != fromRow) {
        cellAt(fromCol, fromRow).reset();
    }
    return moving;
}

bool BoardBase::CanUndoMove() const {
    return !lastRedMove.IsExpired() && !lastBlackMove.IsExpired();
}

std::shared_ptr<Piece> BoardBase::GetPiece(std::int32_t colIdx, std::int32_t rowIdx) const {
    if (!isOnBoard(colIdx, rowIdx)) {
        ThrowOffBoard("GetPiece", colIdx, rowIdx);
    }
    return cellAt(colIdx, rowIdx);
}

std::int32_t BoardBase::CountPiece() const {
    std::int32_t count = 0;
    for (const auto& rank : board) {
        for (const auto& cell : rank) {
            count += cell ? 1 : 0;
        }
    }
    return count;
}

std::optional<std::string> BoardBase::GetKingSquare(PieceColor color) const {
    const std::optional<BoardPos> square = findGeneral(color);
    if (!square) {
        return std::nullopt;
    }
    return NotationUtils::BoardPos(square->column, square->row);
}

const MoveData& BoardBase::UndoMove(PieceColor color) {
    MoveData& record = color != PieceColor::Red ? lastBlackMove : lastRedMove;
    if (!record.IsExpired()) {
        MakeUndoMove(record);
    }
    return record;
}

bool BoardBase::IsKingChecked(PieceColor color) {
    const std::optional<BoardPos> square = findGeneral(color);
    if (!square) {
        return false;
    }
    return isChecked(square->column, square->row, color);
}

bool BoardBase::HasAnyLegalMove(PieceColor color) {
    for (std::int32_t row = 0; row < BOARD_ROW_COUNT; ++row) {
        for (std::int32_t column = 0; column < BOARD_COLUMN_COUNT; ++column) {
            const auto& piece = cellAt(column, row);
            if (!piece || piece->Color() != color) {
                continue;
            }
            if (!LegalMoves(NotationUtils::BoardPos(column, row), color).empty()) {
                return true;
            }
        }
    }
    return false;
}

void BoardBase::setPiece(std::shared_ptr<Piece> piece, std::int32_t column, std::int32_t row) {
    if (!isOnBoard(column, row)) {
        ThrowOffBoard("setPiece", column, row);
    }
    cellAt(column, row) = std::move(piece);
}

void BoardBase::clearBoardPosition(std::int32_t column, std::int32_t row) {
    setPiece(nullptr, column, row);
}

bool BoardBase::isSuicideMove(std::int32_t column, std::int32_t row, std::int32_t targetColumn,
                              std::int32_t targetRow, PieceColor color) {
    if (!isOnBoard(column, row)) {
        ThrowOffBoard("isSuicideMove", column, row);
    }
    if (!isOnBoard(targetColumn, targetRow)) {
        ThrowOffBoard("isSuicideMove", targetColumn, targetRow);
    }

    const TrialMove trial(cellAt(column, row), cellAt(targetColumn, targetRow));
    // Looked up after the trial move, so that a General that moves is found on its new point.
    const std::optional<BoardPos> general = findGeneral(color);
    if (!general) {
        Log(LogLevel::Error, "ERROR: No king square found!");
        return false;
    }
    return isChecked(general->column, general->row, color);
}

std::int32_t BoardBase::countPiecesBetween(std::int32_t column, std::int32_t row, std::int32_t targetColumn,
                                           std::int32_t targetRow, std::int32_t limit) const {
    if (!isOnBoard(column, row) || !isOnBoard(targetColumn, targetRow)) {
        return limit;
    }
    const std::int32_t dColumn = targetColumn - column;
    const std::int32_t dRow = targetRow - row;
    if (!ShareALine(dColumn, dRow)) {
        return limit;
    }
    const std::int32_t stepColumn = Sign(dColumn);
    const std::int32_t stepRow = Sign(dRow);
    std::int32_t count = 0;
    std::int32_t c = column + stepColumn;
    std::int32_t r = row + stepRow;
    while (c != targetColumn || r != targetRow) {
        if (cellAt(c, r) && ++count >= limit) {
            return count;
        }
        c += stepColumn;
        r += stepRow;
    }
    return count;
}

bool BoardBase::isChecked(std::int32_t column, std::int32_t row, PieceColor color) {
    for (std::int32_t r = 0; r < BOARD_ROW_COUNT; ++r) {
        for (std::int32_t c = 0; c < BOARD_COLUMN_COUNT; ++c) {
            const auto& piece = cellAt(c, r);
            if (!piece || piece->Color() == color) {
                continue;
            }
            if (piece->IsValidMovement(true, r, c, row, column) && isFreePath(c, r, column, row)) {
                cachedThreatPos = {r, c};
                return true;
            }
        }
    }
    return isKingFace(color);
}

bool BoardBase::isKingFace(PieceColor activeColor) {
    const std::optional<BoardPos> red = findGeneral(PieceColor::Red);
    const std::optional<BoardPos> black = findGeneral(PieceColor::Black);
    if (!red || !black) {
        return false;
    }
    if (red->column != black->column) {
        return false;
    }
    if (!isStraightPathFree(red->column, red->row, black->column, black->row)) {
        return false;
    }
    const BoardPos& threat = activeColor == PieceColor::Red ? *black : *red;
    cachedThreatPos = {threat.row, threat.column};
    return true;
}

std::vector<std::string> BoardBase::LegalMoves(std::string_view position, PieceColor color) {
    const std::int32_t column = NotationUtils::ColumnIndex(position);
    const std::int32_t row = NotationUtils::RowIndex(position);
    std::vector<std::string> targets;
    if (!GetPiece(column, row)) {
        return targets;
    }
    for (std::int32_t targetRow = 0; targetRow < BOARD_ROW_COUNT; ++targetRow) {
        for (std::int32_t targetColumn = 0; targetColumn < BOARD_COLUMN_COUNT; ++targetColumn) {
            const MoveValidation verdict = CheckLegalMove(column, row, targetColumn, targetRow, color);
            if (verdict.MoveValidate == MoveValidateEnum::LegalMove) {
                targets.push_back(NotationUtils::BoardPos(targetColumn, targetRow));
            }
        }
    }
    return targets;
}

void BoardBase::MakeUndoMove(MoveData& moveData) {
    setPiece(moveData.MovePiece(), moveData.FromCol(), moveData.FromRow());
    if (moveData.CapturedPiece()) {
        setPiece(moveData.CapturedPiece(), moveData.ToCol(), moveData.ToRow());
    } else {
        clearBoardPosition(moveData.ToCol(), moveData.ToRow());
    }
    moveData.IsExpired(true);
}

std::optional<BoardPos> BoardBase::findGeneral(PieceColor color) const {
    for (std::int32_t row = 0; row < BOARD_ROW_COUNT; ++row) {
        for (std::int32_t column = 0; column < BOARD_COLUMN_COUNT; ++column) {
            const auto& piece = cellAt(column, row);
            if (piece && piece->Color() == color && dynamic_cast<const General*>(piece.get())) {
                return BoardPos(row, column);
            }
        }
    }
    return std::nullopt;
}

}  // namespace CChess::Core
