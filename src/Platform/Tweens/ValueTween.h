#pragma once

#include <functional>
#include <utility>

#include "Platform/Tweens/TweenCore.h"

namespace Platform {

// A tween of one value through a getter and a setter, from the value it finds when it begins to
// `end`. Value needs a Lerp(a, b, t); float, Vector2 and Vector3 are provided.
template <class Value, class Lerp>
class ValueTween : public TweenCore {
  public:
    ValueTween(std::function<Value()> getter, std::function<void(Value)> setter, Value end, int64_t ticks,
               Lerp lerp)
        : getter(std::move(getter)), setter(std::move(setter)), end(end), ticks(ticks), lerp(lerp) {}

    int64_t LoopTicks() const override { return ticks; }

  protected:
    void Begin() override { start = getter(); }
    void ApplyAt(int64_t position) override { setter(lerp(start, end, Progress(position))); }

  private:
    std::function<Value()> getter;
    std::function<void(Value)> setter;
    Value start{};
    Value end;
    int64_t ticks;
    Lerp lerp;
};

}  // namespace Platform
