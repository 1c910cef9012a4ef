#include "CChess/Core/Models/Pieces/Advisor.h"

#include "CChess/Core/Models/Pieces/PalaceArea.h"
#include "CChess/Core/Models/Pieces/PieceConditions.h"

namespace CChess::Core {
namespace {

using PieceConditions::Make;
using PieceConditions::Step;

struct AdvisorConditions {
    SharedPredicate rightOne = Make([](const Movement& m) { return Step(m.StartX, m.EndX) == 1; });
    SharedPredicate leftOne = Make([](const Movement& m) { return Step(m.StartX, m.EndX) == -1; });
    SharedPredicate upOne = Make([](const Movement& m) { return Step(m.StartY, m.EndY) == 1; });
    SharedPredicate downOne = Make([](const Movement& m) { return Step(m.StartY, m.EndY) == -1; });
};

const AdvisorConditions& Shared() {
    static const AdvisorConditions conditions;
    return conditions;
}

}  // namespace

// Qualified: the kind fills in its own rules while it is being built.
Advisor::Advisor(PieceColor color) : Piece(color) {
    Advisor::InitializeRules();
}

bool Advisor::IsValidArea(std::int32_t column, std::int32_t row) const {
    return PalaceArea::Contains(Color(), column, row);
}

void Advisor::InitializeRules() {
    const AdvisorConditions& c = Shared();
    Rules.emplace_back(std::vector{c.rightOne, c.upOne});
    Rules.emplace_back(std::vector{c.rightOne, c.downOne});
    Rules.emplace_back(std::vector{c.leftOne, c.upOne});
    Rules.emplace_back(std::vector{c.leftOne, c.downOne});
}

}  // namespace CChess::Core
