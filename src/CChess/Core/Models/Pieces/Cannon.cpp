#include "CChess/Core/Models/Pieces/Cannon.h"

#include "CChess/Core/Models/Pieces/PieceConditions.h"

namespace CChess::Core {
namespace {

struct CannonConditions {
    SharedPredicate sameColumn = PieceConditions::Make([](const Movement& m) { return m.EndX == m.StartX; });
    SharedPredicate sameRow = PieceConditions::Make([](const Movement& m) { return m.EndY == m.StartY; });
};

const CannonConditions& Shared() {
    static const CannonConditions conditions;
    return conditions;
}

}  // namespace

// Qualified: the kind fills in its own rules while it is being built.
Cannon::Cannon(PieceColor color) : Piece(color) {
    Cannon::InitializeRules();
}

void Cannon::InitializeRules() {
    Rules.emplace_back(std::vector{Shared().sameColumn});
    Rules.emplace_back(std::vector{Shared().sameRow});
}

}  // namespace CChess::Core
