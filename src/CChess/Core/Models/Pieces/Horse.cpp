#include "CChess/Core/Models/Pieces/Horse.h"

#include "CChess/Core/Models/Pieces/PieceConditions.h"

namespace CChess::Core {
namespace {

using PieceConditions::Make;
using PieceConditions::Step;

struct HorseConditions {
    SharedPredicate rightOne = Make([](const Movement& m) { return Step(m.StartX, m.EndX) == 1; });
    SharedPredicate leftOne = Make([](const Movement& m) { return Step(m.StartX, m.EndX) == -1; });
    SharedPredicate rightTwo = Make([](const Movement& m) { return Step(m.StartX, m.EndX) == 2; });
    SharedPredicate leftTwo = Make([](const Movement& m) { return Step(m.StartX, m.EndX) == -2; });
    SharedPredicate upOne = Make([](const Movement& m) { return Step(m.StartY, m.EndY) == 1; });
    SharedPredicate downOne = Make([](const Movement& m) { return Step(m.StartY, m.EndY) == -1; });
    SharedPredicate upTwo = Make([](const Movement& m) { return Step(m.StartY, m.EndY) == 2; });
    SharedPredicate downTwo = Make([](const Movement& m) { return Step(m.StartY, m.EndY) == -2; });
};

const HorseConditions& Shared() {
    static const HorseConditions conditions;
    return conditions;
}

}  // namespace

// Qualified: the kind fills in its own rules while it is being built.
Horse::Horse(PieceColor color) : Piece(color) {
    Horse::InitializeRules();
}

void Horse::InitializeRules() {
    const HorseConditions& c = Shared();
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
