#pragma once

#include <cstdint>
#include <string_view>

#include "CChess/Core/Models/Piece.h"

namespace CChess::Core {

// One orthogonal step inside its own palace; facing the other General is a check matter.
class General : public Piece {
  public:
    explicit General(PieceColor color);

    std::string_view Letter() const override { return "K"; }
    bool IsValidArea(std::int32_t column, std::int32_t row) const override;

  protected:
    void InitializeRules() override;
};

}  // namespace CChess::Core
