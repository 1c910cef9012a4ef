#pragma once

#include <array>
#include <functional>

#include "Platform/Tweens/Ease.h"

namespace Platform {

// What a track of an animation state moves on its scene object.
enum class AnimatedProperty {
    LocalScale,        // x, y, z
    LocalPosition,     // x, y, z
    AnchoredPosition,  // x, y of the layout rectangle
    GroupAlpha,        // the alpha group's alpha
    GraphicAlpha,      // the image's or text's colour alpha
};

// One tween of a state's timeline: from `from` (or from the value the state found when it started)
// to `to`, between `start` and `start + duration` seconds of the state.
struct AnimationTrack {
    AnimatedProperty property = AnimatedProperty::LocalScale;
    float start = 0.0f;
    float duration = 0.0f;
    std::array<float, 3> to{};
    std::array<float, 3> from{};
    bool hasFrom = false;
    std::function<float(float)> easing;  // empty: linear

    float End() const { return start + duration; }
    // The tween library's curve as a track easing.
    static std::function<float(float)> Curve(Ease ease);
    // Progress in 0..1 at `time` seconds into the state, eased.
    float Progress(float time) const;
    std::array<float, 3> Sample(float time, const std::array<float, 3>& startValue) const;
};

}  // namespace Platform
