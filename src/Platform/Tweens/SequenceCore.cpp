#include "Platform/Tweens/SequenceCore.h"

#include <algorithm>

namespace Platform {

int64_t SequenceCore::ChildLength(const TweenCore& child) const {
    const int64_t full = child.FullTicks();
    return child.delayTicks + (full < 0 ? child.LoopTicks() : full);
}

void SequenceCore::Insert(int64_t at, std::shared_ptr<TweenCore> child) {
    child->nested = true;
    length = std::max(length, at + ChildLength(*child));
    children.push_back({at, std::move(child)});
}

void SequenceCore::Append(std::shared_ptr<TweenCore> child) {
    lastAppendStart = length;
    Insert(length, std::move(child));
}

void SequenceCore::Join(std::shared_ptr<TweenCore> child) {
    Insert(lastAppendStart, std::move(child));
}

void SequenceCore::PrependInterval(int64_t ticks) {
    for (Placed& placed : children)
        placed.start += ticks;
    length += ticks;
    lastAppendStart += ticks;
}

bool SequenceCore::TargetLost() const {
    if (TweenCore::TargetLost()) return true;
    return std::any_of(children.begin(), children.end(),
                       [](const Placed& placed) { return placed.tween->TargetLost(); });
}

void SequenceCore::ApplyAt(int64_t position) {
    for (const Placed& placed : children) {
        TweenCore& child = *placed.tween;
        if (child.killed) continue;
        const int64_t play = position - placed.start - child.delayTicks;
        if (play < 0) {
            child.Rewind();
            continue;
        }
        const int64_t full = child.FullTicks();
        const int64_t clamped = std::min(play, full < 0 ? child.LoopTicks() : full);
        // A child that already shows its end leaves the value alone for later children.
        if (clamped == child.LastPlay()) continue;
        child.Render(clamped);
    }
}

}  // namespace Platform
