#include "CChess/Core/Models/Pieces/General.h"

#include "CChess/Core/Models/Pieces/PalaceArea.h"
#include "CChess/Core/Models/Pieces/PieceConditions.h"

namespace CChess::Core {
namespace {

using PieceConditions::Make;
using PieceConditions::Step;

struct GeneralConditions {
    SharedPredicate rightOne = Make([](const Movement& m) { return Step(m.StartX, m.EndX) == 1; });
    SharedPredicate leftOne = Make([](const Movement& m) { return Step(m.StartX, m.EndX) == -1; });
    SharedPredicate sameColumn = Make([](const Movement& m) { return m.EndX == m.StartX; });
    SharedPredicate upOne = Make([](const Movement& m) { return Step(m.StartY, m.EndY) == 1; });
    SharedPredicate downOne = Make([](const Movement& m) { return Step(m.StartY, m.EndY) == -1; });
    SharedPredicate sameRow = Make([](const Movement& m) { return m.EndY == m.StartY; });
};

const GeneralConditions& Shared() {
    static const GeneralConditions conditions;
    return conditions;
}

}  // namespace

// Qualified: the kind fills in its own rules while it is being built.
General::General(PieceColor color) : Piece(color) {
    General::InitializeRules();
}

bool General::IsValidArea(std::int32_t column, std::int32_t row) const {
    return PalaceArea::Contains(Color(), column, row);
}

void General::InitializeRules() {
    const GeneralConditions& c = Shared();
    Rules.emplace_back(std::vector{c.rightOne, c.sameRow});
    Rules.emplace_back(std::vector{c.sameColumn, c.upOne});
    Rules.emplace_back(std::vector{c.leftOne, c.sameRow});
    Rules.emplace_back(std::vector{c.sameColumn, c.downOne});
}

}  // namespace CChess::Core
