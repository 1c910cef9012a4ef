#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CChess/Core/Data/PieceColor.h"
#include "CChess/Core/Models/Rule.h"

namespace CChess::Core {

// A piece judges a displacement on its own, without the board: it is valid when at least one of its
// rules accepts it. Blocking, check and turn are board matters. Pieces are shared between the board, its
// history records and the game's views, so they are held by std::shared_ptr.
class Piece {
  public:
    virtual ~Piece() = default;
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;

    // Colour name and class name: "Red Horse".
    virtual std::string ToString() const;
    // The kind's upper-case letter; position texts lower-case it for Black.
    virtual std::string_view Letter() const = 0;
    // Whether a piece of this kind and colour may stand on the point at all.
    virtual bool IsValidArea(std::int32_t column, std::int32_t row) const;

  protected:
    // Appends the kind's rules; each kind's constructor runs it, so a piece is complete once built.
    virtual void InitializeRules() = 0;

  public:
    PieceColor Color() const { return color; }
    const std::vector<Rule>& MoveRules() const { return Rules; }

    // Note the argument order: row before column.
    bool IsValidMovement(bool withCapture, std::int32_t startRow, std::int32_t startColumn,
                         std::int32_t endRow, std::int32_t endColumn) const;

  protected:
    explicit Piece(PieceColor pieceColor) : color(pieceColor) {}

    std::vector<Rule> Rules;

  private:
    PieceColor color;
};

}  // namespace CChess::Core
