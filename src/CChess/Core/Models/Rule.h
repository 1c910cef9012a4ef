#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "CChess/Core/Data/Movement.h"

namespace CChess::Core {

// A condition on a displacement. Conditions that depend only on the displacement are created once per
// kind and shared by every piece of that kind, hence the shared, immutable holder.
using Predicate = std::function<bool(const Movement&)>;
using SharedPredicate = std::shared_ptr<const Predicate>;

// One way a piece may move: every condition must hold.
class Rule {
  public:
    explicit Rule(std::vector<SharedPredicate> predicates);
    Rule(std::int32_t id, std::vector<SharedPredicate> predicates);

    std::int32_t Id() const { return id; }
    void Id(std::int32_t value) { id = value; }

    // Conditions are tried in order and the first false one decides; no condition accepts every move.
    bool Validate(const Movement& move) const;

    const std::vector<SharedPredicate>& Predicates() const { return _predicates; }

  private:
    std::int32_t id = 0;
    std::vector<SharedPredicate> _predicates;
};

}  // namespace CChess::Core
