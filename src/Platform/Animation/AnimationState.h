#pragma once

#include <string>
#include <vector>

#include "Platform/Animation/AnimationTrack.h"

namespace Platform {

// A named state of an animator: a timeline of tracks; when it ends the animator raises the state's
// end event and, when `next` names a state, goes on to it (or starts over when `loop`).
struct AnimationState {
    std::string name;
    std::vector<AnimationTrack> tracks;
    std::string next;
    bool loop = false;

    float Length() const;
    AnimationState& Add(AnimationTrack track);
};

}  // namespace Platform
