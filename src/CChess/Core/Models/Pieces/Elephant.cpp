#include "CChess/Core/Models/Pieces/Elephant.h"

#include "CChess/Core/Models/Pieces/PieceConditions.h"

namespace CChess::Core {
namespace {

using PieceConditions::Make;
using PieceConditions::Step;

struct ElephantConditions {
    SharedPredicate mainDiagonal =
        Make([](const Movement& m) { return Step(m.EndX, m.StartX) == Step(m.EndY, m.StartY); });
    SharedPredicate antiDiagonal =
        Make([](const Movement& m) { return Step(m.EndX, m.StartX) == Step(m.StartY, m.EndY); });
    SharedPredicate twoColumns = Make([](const Movement& m) {
        const std::int64_t dx = Step(m.EndX, m.StartX);
        return dx == 2 || dx == -2;
    });
};

const ElephantConditions& Shared() {
    static const ElephantConditions conditions;
    return conditions;
}

}  // namespace

// Qualified: the kind fills in its own rules while it is being built.
Elephant::Elephant(PieceColor color) : Piece(color) {
    Elephant::InitializeRules();
}

bool Elephant::IsValidArea(std::int32_t /*column*/, std::int32_t row) const {
    if (Color() == PieceColor::Red) {
        return row >= 0 && row <= 4;
    }
    return row >= 5 && row <= 9;
}

void Elephant::InitializeRules() {
    const ElephantConditions& c = Shared();
    Rules.emplace_back(std::vector{c.mainDiagonal, c.twoColumns});
    Rules.emplace_back(std::vector{c.antiDiagonal, c.twoColumns});
}

}  // namespace CChess::Core
