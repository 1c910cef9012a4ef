#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Animation/AnimatorController.h"
#include "Platform/Animation/AnimatorHash.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"

namespace Platform {

// Plays the named states of its controller on its own object, on game time (a state stands still
// while the time scale is 0), or on real time with updateMode = UnscaledTime (a popup's button
// that must finish its "Press" animation while the game is paused). When a state's timeline ends, the state's
// end listeners run (the "animation event" a template binds, such as a popup's OnShown), then OnStateEnded is
// raised, and the animator goes on to the state's `next`, starts it over when it loops, or holds the last
// pose. A trigger stays set until a transition from the current state consumes it.
class Animator : public Component {
  public:
    std::shared_ptr<const AnimatorController> controller;
    enum class UpdateMode { Normal, UnscaledTime };
    float speed = 1.0f;
    UpdateMode updateMode = UpdateMode::Normal;
    Event<const std::string&> OnStateEnded;

    static constexpr int StringToHash(std::string_view name) { return AnimatorHash::Of(name); }

    // Starts a state from its beginning; an unknown name is ignored (with a warning).
    void Play(std::string_view stateName);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id) { triggers.erase(id); }
    bool IsTriggerSet(int id) const { return triggers.count(id) > 0; }

    void AddStateEndListener(std::string stateName, std::function<void()> listener);
    // Called only while `owner` lives (a popup binding its own OnShown).
    template <class Owner>
    void AddStateEndListener(std::string stateName, const Owner& owner, std::function<void()> listener) {
        AddStateEndListener(std::move(stateName), BoundTo(owner, std::move(listener)));
    }

    const std::string& CurrentStateName() const { return stateName; }
    float StateTime() const { return stateTime; }
    bool IsInState(std::string_view name) const { return stateName == name; }
    // Jumps the current state by `seconds` (tests and tools; Update does the same each frame).
    void Advance(float seconds);

  protected:
    void Start() override;
    void Update() override;

  private:
    void Enter(const AnimationState& state);
    void Apply(const AnimationState& state, float time);
    std::array<float, 3> Read(AnimatedProperty property) const;
    void Write(AnimatedProperty property, const std::array<float, 3>& value);
    void FinishState(const AnimationState& state);
    void ConsumeTriggers();

    std::string stateName;
    float stateTime = 0.0f;
    bool finished = false;
    std::vector<std::array<float, 3>> startValues;
    std::set<int> triggers;
    std::map<std::string, std::vector<std::function<void()>>, std::less<>> endListeners;
};

}  // namespace Platform
