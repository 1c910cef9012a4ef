#pragma once

#include <functional>
#include <memory>

#include "Platform/Core/Trackable.h"
#include "Platform/Tasks/WaitUntil.h"
#include "Platform/Tweens/Ease.h"
#include "Platform/Tweens/LoopType.h"
#include "Platform/Tweens/TweenCore.h"

namespace Platform {

// A running tween, as its creator sees it (Tweens::To, Tweens::Move, ...). Settings chain:
//
//     Tweens::Move(piece.transform(), target, 0.4f).SetEase(Ease::InOutQuad).OnComplete([&] { ... });
//
// Settings take effect from the tween's first frame, so set them right after creating it. Copies
// refer to the same tween.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: how many times it plays; -1 forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    // Called only while `owner` (a component, an object, an interface a component implements) lives.
    template <class Owner>
    Tween& OnComplete(const Owner& owner, std::function<void()> callback) {
        return OnComplete(BoundTo(owner, std::move(callback)));
    }
    // True: counts real time, so it runs on while the time scale is 0.
    Tween& SetUpdate(bool ignoreTimeScale);
    // The tween stops (without completing) once the target is destroyed: a scene object, a
    // component, a transform, or an interface a component implements. The typed tweens
    // (Tweens::Fade, Tweens::AnchorPos, ...) set it themselves.
    template <class T>
    Tween& SetTarget(const T& target) {
        return SetTargetLifetime(WatchOf(target));
    }
    Tween& SetTargetLifetime(std::weak_ptr<const void> lifetime);

    // Stops the tween where it is; with `complete`, first jumps to its end (and calls back).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const { return core && !core->complete && !core->killed; }
    bool IsComplete() const { return core && core->complete; }
    bool IsPlaying() const { return IsActive() && !core->paused; }
    // Delay excluded; with loops included, -1 for a tween that loops forever.
    float Duration(bool includeLoops = true) const;

    // For a task: co_await tween.WaitForCompletion(); also ends when the tween is killed.
    WaitUntil WaitForCompletion() const;

    const std::shared_ptr<TweenCore>& Core() const { return core; }

  protected:
    std::shared_ptr<TweenCore> core;
};

}  // namespace Platform
