#pragma once

#include <memory>
#include <utility>

#include "CChess/Core/Models/Rule.h"

// Internal to the piece kinds: wraps a condition into the shared holder that rules keep.
namespace CChess::Core::PieceConditions {

template <class Condition>
SharedPredicate Make(Condition condition) {
    return std::make_shared<const Predicate>(std::move(condition));
}

}  // namespace CChess::Core::PieceConditions
