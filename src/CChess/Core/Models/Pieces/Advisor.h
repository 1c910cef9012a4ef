#pragma once

#include <cstdint>
#include <string_view>

#include "CChess/Core/Models/Piece.h"

namespace CChess::Core {

// One diagonal step inside its own palace.
class Advisor : public Piece {
  public:
    explicit Advisor(PieceColor color);

    std::string_view Letter() const override { return "A"; }
    bool IsValidArea(std::int32_t column, std::int32_t row) const override;

  protected:
    void InitializeRules() override;
};

}  // namespace CChess::Core
