#pragma once

#include <cstdint>
#include <string_view>

#include "CChess/Core/Models/Piece.h"

namespace CChess::Core {

// Two points diagonally, never across the river; the board tests the eye point.
class Elephant : public Piece {
  public:
    explicit Elephant(PieceColor color);

    std::string_view Letter() const override { return "B"; }
    bool IsValidArea(std::int32_t column, std::int32_t row) const override;

  protected:
    void InitializeRules() override;
};

}  // namespace CChess::Core
