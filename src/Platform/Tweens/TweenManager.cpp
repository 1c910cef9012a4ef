#include "Platform/Tweens/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "Platform/Core/FrameClock.h"
#include "Platform/Core/GuardedCall.h"

namespace Platform {
namespace {

bool IsOver(const TweenCore& tween) {
    return tween.complete || tween.killed || tween.nested;
}

bool SameTarget(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    tween->createdFrame = clock.FrameCount();
    tweens.push_back(std::move(tween));
}

void TweenManager::Update() {
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        auto tween = tweens[i];
        if (IsOver(*tween) || tween->paused) continue;
        if (tween->createdFrame >= clock.FrameCount()) continue;
        if (tween->TargetLost()) {
            tween->killed = true;
            continue;
        }
        try {
            tween->Advance(tween->realTime ? clock.UnscaledDeltaTicks() : clock.DeltaTicks());
        } catch (...) {
            GuardedCall::Report("a tween's callback", std::current_exception());
            tween->killed = true;
        }
    }
    std::erase_if(tweens, [](const auto& tween) { return IsOver(*tween); });
}

size_t TweenManager::KillTweensOf(const std::weak_ptr<const void>& target) {
    size_t killed = 0;
    for (auto& tween : tweens) {
        if (IsOver(*tween) || !tween->hasTarget || !SameTarget(tween->target, target)) continue;
        tween->Kill(false);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll() {
    for (auto& tween : tweens)
        tween->Kill(false);
    tweens.clear();
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& tween) { return !IsOver(*tween); }));
}

bool TweenManager::NeedsNextFrame() const {
    const bool gameTimeRuns = clock.TimeScale() > 0.0f;
    return std::any_of(tweens.begin(), tweens.end(), [gameTimeRuns](const auto& tween) {
        return !IsOver(*tween) && !tween->paused && (tween->realTime || gameTimeRuns);
    });
}

}  // namespace Platform
