#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Tweens/TweenCore.h"

namespace Platform {

// A timeline of tweens placed at times, played as one tween (with its own delay, loops, easing
// of nothing: children keep their own curves).
class SequenceCore : public TweenCore {
  public:
    void Insert(int64_t at, std::shared_ptr<TweenCore> child);
    void Append(std::shared_ptr<TweenCore> child);
    void Join(std::shared_ptr<TweenCore> child);
    void AppendInterval(int64_t ticks) { length += ticks; }
    void PrependInterval(int64_t ticks);

    int64_t LoopTicks() const override { return length; }
    bool TargetLost() const override;

  protected:
    void ApplyAt(int64_t position) override;

  private:
    struct Placed {
        int64_t start;
        std::shared_ptr<TweenCore> tween;
    };
    int64_t ChildLength(const TweenCore& child) const;

    std::vector<Placed> children;
    int64_t length = 0;
    int64_t lastAppendStart = 0;
};

}  // namespace Platform
