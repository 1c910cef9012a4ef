#include "CChess/Core/Models/Pieces/Horse.h"

#include "CChess/Core/Models/Pieces/PieceConditions.h"

namespace CChess::Core {

// Qualified: the kind fills in its own rules while it is being built.
Horse::Horse(PieceColor color) : Piece(color) {
    Horse::InitializeRules();
}

void Horse::InitializeRules() {
    const PieceConditions::Displacements& c = PieceConditions::DisplacementsOf<Horse>();
    Rules.emplace_back(std::vector{c.rightOne, c.upTwo});
    Rules.emplace_back(std::vector{c.leftOne, c.upTwo});
    Rules.emplace_back(std::vector{c.leftOne, c.downTwo});
    Rules.emplace_back(std::vector{c.rightOne, c.downTwo});
    Rules.emplace_back(std::vector{c.rightTwo, c.upOne});
    Rules.emplace_back(std::vector{c.rightTwo, c.downOne});
    Rules.emplace_back(std::vector{c.leftTwo, c.upOne});
    Rules.emplace_back(std::vector{c.leftTwo, c.downOne});
}

}  // namespace CChess::Core
