#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "CChess/Core/Data/PieceEnum.h"
#include "CChess/Core/Models/BoardBase.h"

namespace CChess::Core {

// The concrete board: set-up, move validation, path tests and the position text.
class Board : public BoardBase {
  public:
    Board() = default;

    // A new board set up from the placement text, or the standard start position for an empty text.
    // A piece placed off the board by the text throws std::out_of_range.
    static std::unique_ptr<Board> NewGameBoard(std::string_view customFen = {});

  protected:
    void initGame(std::string_view customFen) override;
    bool isFreePath(std::int32_t column, std::int32_t row, std::int32_t targetColumn,
                    std::int32_t targetRow) const override;

  public:
    MoveValidation CheckLegalMove(std::int32_t column, std::int32_t row, std::int32_t targetColumn,
                                  std::int32_t targetRow, PieceColor color) override;
    std::string PositionFEN() const override;

  private:
    void initGameDefault();
    void initGameWithFen(std::string_view positionFen);
    template <class T>
    std::shared_ptr<Piece> SetRed(char columnLetter, std::int32_t rowNumber);
    template <class T>
    std::shared_ptr<Piece> SetBlack(char columnLetter, std::int32_t rowNumber);
    template <class T>
    std::shared_ptr<Piece> SetNew(PieceColor color, char columnLetter, std::int32_t rowNumber);
    void SetPiece(PieceEnum pieceEnum, std::int32_t colIdx, std::int32_t rowIdx);

    bool isFreePathHorse(std::int32_t column, std::int32_t row, std::int32_t targetColumn,
                         std::int32_t targetRow) const;
    bool isFreePathCannon(std::int32_t column, std::int32_t row, std::int32_t targetColumn,
                          std::int32_t targetRow) const;
};

}  // namespace CChess::Core
