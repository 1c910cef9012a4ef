#include "Platform/Tweens/TweenCore.h"

#include <algorithm>

#include "Platform/Tweens/Easing.h"

namespace Platform {

bool TweenCore::TargetLost() const {
    return hasTarget && target.expired();
}

int64_t TweenCore::FullTicks() const {
    if (loops < 0) return -1;
    return LoopTicks() * std::max(loops, 1);
}

float TweenCore::Progress(int64_t position) const {
    const int64_t length = LoopTicks();
    const float raw = length <= 0 ? 1.0f : static_cast<float>(static_cast<double>(position) / length);
    return Easing::Evaluate(ease, raw);
}

bool TweenCore::Advance(int64_t ticks) {
    if (complete || killed) return false;
    elapsed += ticks;
    const int64_t play = elapsed - delayTicks;
    if (play < 0) return true;
    Render(play);
    const int64_t full = FullTicks();
    if (full >= 0 && play >= full) complete = true;
    return !complete && !killed;
}

void TweenCore::Render(int64_t play) {
    if (!begun) {
        begun = true;
        Begin();
    }
    const int64_t length = LoopTicks();
    const int64_t full = loops < 0 ? -1 : length * std::max(loops, 1);
    int64_t position = length;
    if (length > 0 && (full < 0 || play < full)) {
        const int64_t loop = play / length;
        position = play % length;
        if (loopType == LoopType::Yoyo && loop % 2 == 1) position = length - position;
    } else if (length > 0 && loopType == LoopType::Yoyo && std::max(loops, 1) % 2 == 0) {
        position = 0;  // an even number of yoyo loops ends where it began
    }
    ApplyAt(position);
    const bool crossedEnd = full >= 0 && lastPlay < full && play >= full;
    lastPlay = play;
    if (crossedEnd && onComplete) onComplete();
}

void TweenCore::Rewind() {
    if (!begun || lastPlay < 0) return;
    if (LoopTicks() > 0) ApplyAt(0);
    lastPlay = -1;
}

void TweenCore::Kill(bool completeFirst) {
    if (complete || killed) return;
    if (completeFirst) {
        const int64_t full = FullTicks();
        if (full >= 0) Render(full);
        complete = true;
        return;
    }
    killed = true;
}

}  // namespace Platform
