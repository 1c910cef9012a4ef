#include "CChess/Core/Models/Rule.h"

#include <algorithm>
#include <utility>

namespace CChess::Core {

Rule::Rule(std::vector<SharedPredicate> predicates) : _predicates(std::move(predicates)) {}

Rule::Rule(std::int32_t identifier, std::vector<SharedPredicate> predicates)
    : id(identifier), _predicates(std::move(predicates)) {}

bool Rule::Validate(const Movement& move) const {
    return std::all_of(_predicates.begin(), _predicates.end(),
                       [&move](const SharedPredicate& predicate) { return (*predicate)(move); });
}

}  // namespace CChess::Core
