#include "CChess/Core/Models/Pieces/Soldier.h"

#include "CChess/Core/Models/Pieces/PieceConditions.h"

namespace CChess::Core {
namespace {

using PieceConditions::Make;

struct SoldierConditions {
    // Across the river, judged on the start row.
    SharedPredicate startInBlackHalf = Make([](const Movement& m) { return m.StartY > 4; });
    SharedPredicate startInRedHalf = Make([](const Movement& m) { return m.StartY < 5; });
};

const SoldierConditions& Shared() {
    static const SoldierConditions conditions;
    return conditions;
}

}  // namespace

// Qualified: the kind fills in its own rules while it is being built.
Soldier::Soldier(PieceColor color) : Piece(color) {
    Soldier::InitializeRules();
}

void Soldier::InitializeRules() {
    // Each soldier asks its own colour, so these two conditions are made per soldier.
    const PieceColor own = Color();
    const SharedPredicate isRed = Make([own](const Movement&) { return own == PieceColor::Red; });
    const SharedPredicate isBlack = Make([own](const Movement&) { return own == PieceColor::Black; });
    const SoldierConditions& river = Shared();
    const PieceConditions::Displacements& c = PieceConditions::DisplacementsOf<Soldier>();
    Rules.emplace_back(std::vector{isRed, c.sameColumn, c.upOne});
    Rules.emplace_back(std::vector{isRed, river.startInBlackHalf, c.sameRow, c.rightOne});
    Rules.emplace_back(std::vector{isRed, river.startInBlackHalf, c.sameRow, c.leftOne});
    Rules.emplace_back(std::vector{isBlack, c.sameColumn, c.downOne});
    Rules.emplace_back(std::vector{isBlack, river.startInRedHalf, c.sameRow, c.rightOne});
    Rules.emplace_back(std::vector{isBlack, river.startInRedHalf, c.sameRow, c.leftOne});
}

}  // namespace CChess::Core
