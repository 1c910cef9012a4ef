#pragma once

#include <cstdint>
#include <string_view>

#include "CChess/Core/Models/Piece.h"

namespace CChess::Core {

// Moves like a rook; its capture over exactly one screen is tested by the board.
class Cannon : public Piece {
  public:
    explicit Cannon(PieceColor color);

    std::string_view Letter() const override { return "C"; }

  protected:
    void InitializeRules() override;
};

}  // namespace CChess::Core
