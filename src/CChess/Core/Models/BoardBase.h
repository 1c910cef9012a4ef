#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CChess/Core/Data/BoardPos.h"
#include "CChess/Core/Data/MoveData.h"
#include "CChess/Core/Data/MoveValidation.h"
#include "CChess/Core/Data/PieceColor.h"
#include "CChess/Core/Models/Piece.h"

namespace CChess::Core {

// The grid of 10 rows by 9 columns, the one-move-per-side history, and the board rules that need more than
// one piece: check, facing Generals, suicide moves and the any-legal-move test. Board operations take the
// column before the row. The board does not know whose turn it is.
//
// Single-threaded: the suicide test moves a piece on the grid for the length of one check.
class BoardBase {
  public:
    static constexpr std::int32_t BOARD_ROW_COUNT = 10;
    static constexpr std::int32_t BOARD_COLUMN_COUNT = 9;

    // Indexed [row][column]; an empty cell is a null pointer.
    using Grid = std::array<std::array<std::shared_ptr<Piece>, BOARD_COLUMN_COUNT>, BOARD_ROW_COUNT>;

    virtual ~BoardBase() = default;
    BoardBase(const BoardBase&) = delete;
    BoardBase& operator=(const BoardBase&) = delete;

    // The virtual operations below are declared in their slot order.
  protected:
    // Standard start position for an empty text, otherwise the FEN placement field given.
    virtual void initGame(std::string_view customFen) = 0;
    // Whether nothing stands in the way of the piece on the source point; the target is not looked at.
    virtual bool isFreePath(std::int32_t column, std::int32_t row, std::int32_t targetColumn,
                            std::int32_t targetRow) const = 0;

  public:
    // A fresh verdict on moving the piece on (column, row) to the target for `color`. Rule violations are
    // verdicts; only a source point off the board throws std::out_of_range. The grid is left unchanged.
    virtual MoveValidation CheckLegalMove(std::int32_t column, std::int32_t row, std::int32_t targetColumn,
                                          std::int32_t targetRow, PieceColor color) = 0;
    // Records and makes a move between two square texts without validating it; returns the moving piece.
    // Refuses an empty source point: returns null and changes nothing. Squares off the board throw
    // std::out_of_range.
    virtual std::shared_ptr<Piece> MakeMove(std::string_view fromPos, std::string_view toPos);
    // True only while both sides' last moves can be taken back.
    virtual bool CanUndoMove() const;
    // The FEN placement field of the grid.
    virtual std::string PositionFEN() const = 0;

    // The grid itself, not a copy.
    const Grid& Positions() const { return board; }
    // The piece on the point or null; throws std::out_of_range off the board.
    std::shared_ptr<Piece> GetPiece(std::int32_t colIdx, std::int32_t rowIdx) const;
    std::int32_t CountPiece() const;
    // Square text of the first General of `color` in scan order (rows 0 to 9, columns 0 to 8), or none.
    std::optional<std::string> GetKingSquare(PieceColor color) const;

    // Takes back the last move of `color` and returns its record, now expired. An expired record is
    // returned as it is and the grid is not touched.
    const MoveData& UndoMove(PieceColor color);

    // Whether the General of `color` is attacked (or faces the other General); false without that General.
    bool IsKingChecked(PieceColor color);
    // False both for checkmate and for a side that has no move without being in check.
    bool HasAnyLegalMove(PieceColor color);

  protected:
    BoardBase() = default;

    void setPiece(std::shared_ptr<Piece> piece, std::int32_t column, std::int32_t row);
    void clearBoardPosition(std::int32_t column, std::int32_t row);

    // Whether moving the source piece to the target leaves the General of `color` attacked. The trial move
    // is always reverted before this returns.
    bool isSuicideMove(std::int32_t column, std::int32_t row, std::int32_t targetColumn,
                       std::int32_t targetRow, PieceColor color);

    static constexpr bool isOnBoard(std::int32_t column, std::int32_t row) {
        return column >= 0 && column < BOARD_COLUMN_COUNT && row >= 0 && row < BOARD_ROW_COUNT;
    }
    // Unchecked access for points already known to be on the board.
    const std::shared_ptr<Piece>& cellAt(std::int32_t column, std::int32_t row) const {
        return board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    std::shared_ptr<Piece>& cellAt(std::int32_t column, std::int32_t row) {
        return board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }

    // Counts the pieces strictly between source and target on a row, column or diagonal, giving up once
    // `limit` are found. Points that share no line, or lie off the board, report `limit`, so that they
    // never read as free and the walk never leaves the grid.
    std::int32_t countPiecesBetween(std::int32_t column, std::int32_t row, std::int32_t targetColumn,
                                    std::int32_t targetRow, std::int32_t limit) const;
    bool isStraightPathFree(std::int32_t column, std::int32_t row, std::int32_t targetColumn,
                            std::int32_t targetRow) const {
        return countPiecesBetween(column, row, targetColumn, targetRow, 1) == 0;
    }

    Grid board;
    // (row, column) of the attacker found by the last attack test that answered yes.
    std::pair<std::int32_t, std::int32_t> cachedThreatPos{-1, -1};
    MoveData lastRedMove;
    MoveData lastBlackMove;

  private:
    bool isChecked(std::int32_t column, std::int32_t row, PieceColor color);
    bool isKingFace(PieceColor activeColor);
    std::vector<std::string> LegalMoves(std::string_view position, PieceColor color);
    void MakeUndoMove(MoveData& moveData);
    std::optional<BoardPos> findGeneral(PieceColor color) const;
};

}  // namespace CChess::Core
