#include "CChess/Core/Models/Pieces/Elephant.h"

#include "CChess/Core/Models/Pieces/PieceConditions.h"

namespace CChess::Core {
namespace {

using PieceConditions::Make;

struct ElephantConditions {
    SharedPredicate mainDiagonal =
        Make([](const Movement& m) { return m.StartX - m.EndX == m.StartY - m.EndY; });
    SharedPredicate antiDiagonal =
        Make([](const Movement& m) { return m.StartX - m.EndX == m.EndY - m.StartY; });
    SharedPredicate twoColumns = Make([](const Movement& m) {
        const int dx = m.StartX - m.EndX;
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
