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

}  // namespace CChess::Core::PieceConditions
