#include "Platform/Animation/AnimatorController.h"

#include <stdexcept>

#include "Platform/Animation/AnimatorHash.h"

namespace Platform {

AnimatorController& AnimatorController::AddState(AnimationState state) {
    if (state.name.empty()) {
        throw std::invalid_argument("AnimatorController: a state needs a name");
    }
    if (FindState(state.name)) {
        throw std::invalid_argument("AnimatorController: duplicate state " + state.name);
    }
    if (defaultState.empty()) {
        defaultState = state.name;
    }
    states.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string_view trigger,
                                                      std::string to) {
    transitions.push_back({std::move(from), AnimatorHash::Of(trigger), std::move(to)});
    return *this;
}

const AnimationState* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

std::optional<std::string> AnimatorController::TransitionFor(std::string_view state, int trigger) const {
    for (const auto& t : transitions) {
        if (t.trigger == trigger && (t.from.empty() || t.from == state)) {
            return t.to;
        }
    }
    return std::nullopt;
}

}  // namespace Platform
