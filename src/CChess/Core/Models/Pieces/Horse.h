#pragma once

#include <cstdint>
#include <string_view>

#include "CChess/Core/Models/Piece.h"

namespace CChess::Core {

// One step orthogonally then one diagonally outwards; the board tests the leg point.
class Horse : public Piece {
  public:
    explicit Horse(PieceColor color);

    std::string_view Letter() const override { return "N"; }

  protected:
    void InitializeRules() override;
};

}  // namespace CChess::Core
