#include "Platform/Animation/AnimationState.h"

#include <algorithm>

namespace Platform {

float AnimationState::Length() const {
    float length = 0;
    for (const auto& t : tracks) {
        length = std::max(length, t.End());
    }
    return length;
}

AnimationState& AnimationState::Add(AnimationTrack track) {
    tracks.push_back(std::move(track));
    return *this;
}

}  // namespace Platform
