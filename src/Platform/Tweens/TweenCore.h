#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Platform/Tweens/Ease.h"
#include "Platform/Tweens/LoopType.h"

namespace Platform {

// The timing shared by every tween: delay, loops (yoyo or restart, or forever), completion. A kind
// of tween says how long one loop is, what it captures when it begins and what it shows at a
// position inside a loop. Times are clock ticks, so tweens land exactly on their end.
class TweenCore {
  public:
    virtual ~TweenCore() = default;

    virtual int64_t LoopTicks() const = 0;
    // A sequence whose children lost their targets counts as having lost its own.
    virtual bool TargetLost() const;

    // Advances by one frame's ticks; false once the tween has ended (completed or killed).
    bool Advance(int64_t ticks);
    // Shows the tween `play` ticks after its delay; fires completion when it passes its end
    // going forward. Used by Advance and by sequences for their children.
    void Render(int64_t play);
    // Shows the start again and forgets it has played (a yoyo sequence rewinding past a child).
    void Rewind();
    int64_t LastPlay() const { return lastPlay; }
    void Kill(bool complete);

    // -1: forever; sequences treat a child's forever as once.
    int64_t FullTicks() const;

    Ease ease = Ease::Unset;
    int64_t delayTicks = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    bool paused = false;
    std::function<void()> onComplete;
    std::weak_ptr<const void> target;
    bool hasTarget = false;

    int64_t elapsed = 0;  // ticks since creation, delay included
    int64_t createdFrame = 0;
    bool complete = false;
    bool killed = false;
    bool nested = false;  // owned by a sequence, which drives it

  protected:
    // Capture start values (a move starts from wherever the object is when the tween begins).
    virtual void Begin() {}
    // `position` is in [0, LoopTicks()].
    virtual void ApplyAt(int64_t position) = 0;
    float Progress(int64_t position) const;

  private:
    bool begun = false;
    int64_t lastPlay = -1;
};

}  // namespace Platform
