#include "Platform/Animation/AnimationTrack.h"

#include <algorithm>

#include "Platform/Tweens/Easing.h"

namespace Platform {

std::function<float(float)> AnimationTrack::Curve(Ease ease) {
    return [ease](float t) { return Easing::Evaluate(ease, t); };
}

float AnimationTrack::Progress(float time) const {
    float t =
        duration > 0 ? std::clamp((time - start) / duration, 0.0f, 1.0f) : (time >= start ? 1.0f : 0.0f);
    return easing ? easing(t) : t;
}

std::array<float, 3> AnimationTrack::Sample(float time, const std::array<float, 3>& startValue) const {
    const std::array<float, 3>& a = hasFrom ? from : startValue;
    float t = Progress(time);
    return {a[0] + (to[0] - a[0]) * t, a[1] + (to[1] - a[1]) * t, a[2] + (to[2] - a[2]) * t};
}

}  // namespace Platform
