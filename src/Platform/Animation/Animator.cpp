#include "Platform/Animation/Animator.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Log/Log.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Runtime/Time.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

void Animator::Start() {
    if (stateName.empty() && controller && !controller->DefaultState().empty()) {
        Play(controller->DefaultState());
    }
}

void Animator::Play(std::string_view name) {
    const AnimationState* state = controller ? controller->FindState(name) : nullptr;
    if (!state) {
        Log::Warning(std::string("Animator: no state named ") + std::string(name));
        return;
    }
    Enter(*state);
}

void Animator::Enter(const AnimationState& state) {
    stateName = state.name;
    stateTime = 0.0f;
    finished = false;
    startValues.clear();
    for (const auto& track : state.tracks) {
        startValues.push_back(Read(track.property));
    }
    Apply(state, 0.0f);
}

void Animator::SetTrigger(int id) {
    triggers.insert(id);
    ConsumeTriggers();
}

void Animator::ConsumeTriggers() {
    if (!controller) {
        return;
    }
    for (int id : triggers) {
        if (auto target = controller->TransitionFor(stateName, id)) {
            triggers.erase(id);
            Play(*target);
            return;
        }
    }
}

void Animator::AddStateEndListener(std::string name, std::function<void()> listener) {
    endListeners[std::move(name)].push_back(std::move(listener));
}

void Animator::Update() {
    if (!triggers.empty()) {
        ConsumeTriggers();
    }
    const bool unscaled = updateMode == UpdateMode::UnscaledTime;
    Advance((unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * speed);
    // A state that is still playing moves on in the next frame (a game-time state waits while the
    // time scale is 0).
    const bool playing = controller && !stateName.empty() && !finished && speed != 0.0f;
    if (playing && (unscaled || Time::TimeScale() > 0.0f)) {
        if (Runtime* runtime = Runtime::Owning(scene())) runtime->RequestFrameAfter(0.0);
    }
}

void Animator::Advance(float seconds) {
    if (!controller || stateName.empty() || finished) {
        return;
    }
    const AnimationState* state = controller->FindState(stateName);
    if (!state) {
        return;
    }
    stateTime += seconds;
    float length = state->Length();
    if (stateTime < length) {
        Apply(*state, stateTime);
        return;
    }
    Apply(*state, length);
    FinishState(*state);
}

void Animator::FinishState(const AnimationState& state) {
    finished = true;
    std::string ended = state.name;
    Handle<Animator> self(this);
    if (auto it = endListeners.find(ended); it != endListeners.end()) {
        auto listeners = it->second;
        for (auto& listener : listeners) {
            listener();
            if (!self) {
                return;
            }
        }
    }
    OnStateEnded.Invoke(ended);
    if (!self || stateName != ended || !finished) {
        return;  // a listener already moved on
    }
    if (!state.next.empty()) {
        Play(state.next);
    } else if (state.loop && state.Length() > 0) {
        Enter(state);
    }
}

void Animator::Apply(const AnimationState& state, float time) {
    for (size_t i = 0; i < state.tracks.size(); ++i) {
        const AnimationTrack& track = state.tracks[i];
        if (time < track.start && !track.hasFrom) {
            continue;
        }
        Write(track.property, track.Sample(time, startValues[i]));
    }
}

std::array<float, 3> Animator::Read(AnimatedProperty property) const {
    switch (property) {
        case AnimatedProperty::LocalScale: {
            Vector3 s = transform().localScale();
            return {s.x, s.y, s.z};
        }
        case AnimatedProperty::LocalPosition: {
            Vector3 p = transform().localPosition();
            return {p.x, p.y, p.z};
        }
        case AnimatedProperty::AnchoredPosition:
            if (auto* rt = GetComponent<UI::RectTransform>()) {
                return {rt->anchoredPosition().x, rt->anchoredPosition().y, 0};
            }
            return {};
        case AnimatedProperty::GroupAlpha:
            if (auto* g = GetComponent<UI::CanvasGroup>()) {
                return {g->alpha, 0, 0};
            }
            return {1, 0, 0};
        case AnimatedProperty::GraphicAlpha:
            if (auto* g = GetComponent<UI::Graphic>()) {
                return {g->color.a, 0, 0};
            }
            return {1, 0, 0};
    }
    return {};
}

void Animator::Write(AnimatedProperty property, const std::array<float, 3>& v) {
    switch (property) {
        case AnimatedProperty::LocalScale:
            transform().SetLocalScale({v[0], v[1], v[2]});
            return;
        case AnimatedProperty::LocalPosition:
            transform().SetLocalPosition({v[0], v[1], v[2]});
            return;
        case AnimatedProperty::AnchoredPosition:
            if (auto* rt = GetComponent<UI::RectTransform>()) {
                rt->SetAnchoredPosition({v[0], v[1]});
            }
            return;
        case AnimatedProperty::GroupAlpha:
            if (auto* g = GetComponent<UI::CanvasGroup>()) {
                g->alpha = v[0];
            }
            return;
        case AnimatedProperty::GraphicAlpha:
            if (auto* g = GetComponent<UI::Graphic>()) {
                g->color.a = v[0];
            }
            return;
    }
}

}  // namespace Platform
