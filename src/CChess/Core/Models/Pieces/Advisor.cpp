#include "CChess/Core/Models/Pieces/Advisor.h"

#include "CChess/Core/Models/Pieces/PalaceArea.h"
#include "CChess/Core/Models/Pieces/PieceConditions.h"

namespace CChess::Core {

// Qualified: the kind fills in its own rules while it is being built.
Advisor::Advisor(PieceColor color) : Piece(color) {
    Advisor::InitializeRules();
}

bool Advisor::IsValidArea(std::int32_t column, std::int32_t row) const {
    return PalaceArea::Contains(Color(), column, row);
}

void Advisor::InitializeRules() {
    const PieceConditions::Displacements& c = PieceConditions::DisplacementsOf<Advisor>();
    Rules.emplace_back(std::vector{c.rightOne, c.upOne});
    Rules.emplace_back(std::vector{c.rightOne, c.downOne});
    Rules.emplace_back(std::vector{c.leftOne, c.upOne});
    Rules.emplace_back(std::vector{c.leftOne, c.downOne});
}

}  // namespace CChess::Core
