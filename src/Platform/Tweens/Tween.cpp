#include "Platform/Tweens/Tween.h"

#include "Platform/Core/FrameClock.h"

namespace Platform {

Tween& Tween::SetEase(Ease ease) {
    if (core) core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core) core->delayTicks = FrameClock::ToTicks(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!core) return *this;
    core->loops = loops < 0 ? -1 : loops;
    core->loopType = type;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core) core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (core) core->realTime = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetTargetLifetime(std::weak_ptr<const void> lifetime) {
    if (!core) return *this;
    core->target = std::move(lifetime);
    core->hasTarget = true;
    return *this;
}

void Tween::Kill(bool complete) {
    if (core) core->Kill(complete);
}

void Tween::Pause() {
    if (core) core->paused = true;
}

void Tween::Play() {
    if (core) core->paused = false;
}

float Tween::Duration(bool includeLoops) const {
    if (!core) return 0.0f;
    const int64_t ticks = includeLoops ? core->FullTicks() : core->LoopTicks();
    return ticks < 0 ? -1.0f : static_cast<float>(FrameClock::ToSeconds(ticks));
}

WaitUntil Tween::WaitForCompletion() const {
    std::shared_ptr<TweenCore> watched = core;
    return WaitUntil([watched] { return !watched || watched->complete || watched->killed; });
}

}  // namespace Platform
