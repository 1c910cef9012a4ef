#pragma once

#include <cstdint>
#include <string_view>

#include "CChess/Core/Models/Piece.h"

namespace CChess::Core {

// One step forward, and also sideways once across the river; never backwards.
class Soldier : public Piece {
  public:
    explicit Soldier(PieceColor color);

    std::string_view Letter() const override { return "P"; }

  protected:
    void InitializeRules() override;
};

}  // namespace CChess::Core
