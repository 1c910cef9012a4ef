#pragma once

#include <cstdint>
#include <string_view>

#include "CChess/Core/Models/Piece.h"

namespace CChess::Core {

// Moves any distance along a column or a row; the board tests the line.
class Rook : public Piece {
  public:
    explicit Rook(PieceColor color);

    std::string_view Letter() const override { return "R"; }

  protected:
    void InitializeRules() override;
};

}  // namespace CChess::Core
