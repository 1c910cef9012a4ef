#include "CChess/Core/Models/Pieces/General.h"

#include "CChess/Core/Models/Pieces/PalaceArea.h"
#include "CChess/Core/Models/Pieces/PieceConditions.h"

namespace CChess::Core {

// Qualified: the kind fills in its own rules while it is being built.
General::General(PieceColor color) : Piece(color) {
    General::InitializeRules();
}

bool General::IsValidArea(std::int32_t column, std::int32_t row) const {
    return PalaceArea::Contains(Color(), column, row);
}

void General::InitializeRules() {
    const PieceConditions::Displacements& c = PieceConditions::DisplacementsOf<General>();
    Rules.emplace_back(std::vector{c.rightOne, c.sameRow});
    Rules.emplace_back(std::vector{c.sameColumn, c.upOne});
    Rules.emplace_back(std::vector{c.leftOne, c.sameRow});
    Rules.emplace_back(std::vector{c.sameColumn, c.downOne});
}

}  // namespace CChess::Core
