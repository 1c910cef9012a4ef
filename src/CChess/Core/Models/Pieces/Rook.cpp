#include "CChess/Core/Models/Pieces/Rook.h"

#include "CChess/Core/Models/Pieces/PieceConditions.h"

namespace CChess::Core {
namespace {

struct RookConditions {
    SharedPredicate sameColumn = PieceConditions::Make([](const Movement& m) { return m.EndX == m.StartX; });
    SharedPredicate sameRow = PieceConditions::Make([](const Movement& m) { return m.EndY == m.StartY; });
};

const RookConditions& Shared() {
    static const RookConditions conditions;
    return conditions;
}

}  // namespace

// Qualified: the kind fills in its own rules while it is being built.
Rook::Rook(PieceColor color) : Piece(color) {
    Rook::InitializeRules();
}

void Rook::InitializeRules() {
    Rules.emplace_back(std::vector{Shared().sameColumn});
    Rules.emplace_back(std::vector{Shared().sameRow});
}

}  // namespace CChess::Core
