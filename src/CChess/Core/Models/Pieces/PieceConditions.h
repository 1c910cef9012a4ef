#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "CChess/Core/Models/Rule.h"

// Internal to the piece kinds: wraps a condition into the shared holder that rules keep.
namespace CChess::Core::PieceConditions {

template <class Condition>
SharedPredicate Make(Condition condition) {
    return std::make_shared<const Predicate>(std::move(condition));
}

// The signed distance from one coordinate to another, in 64 bits: the rules judge any pair of 32-bit
// points (callers probe far off the board), and a step from INT32_MAX or to INT32_MIN must not overflow.
constexpr std::int64_t Step(std::int32_t from, std::int32_t to) {
    return std::int64_t{to} - std::int64_t{from};
}

// The steps of one and two points along a line, and staying on it, that the Advisor's, General's,
// Horse's and Soldier's rules are made of.
struct Displacements {
    SharedPredicate rightOne = Make([](const Movement& m) { return Step(m.StartX, m.EndX) == 1; });
    SharedPredicate leftOne = Make([](const Movement& m) { return Step(m.StartX, m.EndX) == -1; });
    SharedPredicate rightTwo = Make([](const Movement& m) { return Step(m.StartX, m.EndX) == 2; });
    SharedPredicate leftTwo = Make([](const Movement& m) { return Step(m.StartX, m.EndX) == -2; });
    SharedPredicate upOne = Make([](const Movement& m) { return Step(m.StartY, m.EndY) == 1; });
    SharedPredicate downOne = Make([](const Movement& m) { return Step(m.StartY, m.EndY) == -1; });
    SharedPredicate upTwo = Make([](const Movement& m) { return Step(m.StartY, m.EndY) == 2; });
    SharedPredicate downTwo = Make([](const Movement& m) { return Step(m.StartY, m.EndY) == -2; });
    SharedPredicate sameColumn = Make([](const Movement& m) { return m.EndX == m.StartX; });
    SharedPredicate sameRow = Make([](const Movement& m) { return m.EndY == m.StartY; });
};

// The displacement conditions of the piece kind `Kind`: made on the kind's first use and shared by
// every piece of it, each kind with its own.
template <class Kind>
const Displacements& DisplacementsOf() {
    static const Displacements conditions;
    return conditions;
}

}  // namespace CChess::Core::PieceConditions
