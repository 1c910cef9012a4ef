#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Animation/AnimationState.h"

namespace Platform {

// The authored part of an animator, shared by every object made from one template: its states,
// the state it enters first, and transitions taken when a trigger is set.
class AnimatorController {
  public:
    struct Transition {
        std::string from;  // empty: from any state
        int trigger = 0;   // Animator::StringToHash of the trigger's name
        std::string to;
    };

    AnimatorController& AddState(AnimationState state);
    AnimatorController& AddTransition(std::string from, std::string_view trigger, std::string to);
    void SetDefaultState(std::string name) { defaultState = std::move(name); }

    const AnimationState* FindState(std::string_view name) const;
    const std::string& DefaultState() const { return defaultState; }
    // The target of the first transition from `state` (or from any state) that `trigger` fires.
    std::optional<std::string> TransitionFor(std::string_view state, int trigger) const;

  private:
    std::vector<AnimationState> states;
    std::vector<Transition> transitions;
    std::string defaultState;
};

}  // namespace Platform
