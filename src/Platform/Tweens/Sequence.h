#pragma once

#include <functional>
#include <memory>

#include "Platform/Tweens/SequenceCore.h"
#include "Platform/Tweens/Tween.h"

namespace Platform {

// A timeline of tweens (Tweens::Sequence()). Append places a tween after everything so far, Join
// runs it together with the last appended one, Insert places it at a time; intervals are pauses.
// A tween put into a sequence is driven by it and no longer runs on its own.
class Sequence : public Tween {
  public:
    explicit Sequence(std::shared_ptr<SequenceCore> core);

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
    // Called only while `owner` lives.
    template <class Owner>
    Sequence& AppendCallback(const Owner& owner, std::function<void()> callback) {
        return AppendCallback(BoundTo(owner, std::move(callback)));
    }
    template <class Owner>
    Sequence& InsertCallback(float atSeconds, const Owner& owner, std::function<void()> callback) {
        return InsertCallback(atSeconds, BoundTo(owner, std::move(callback)));
    }

  private:
    SequenceCore& Timeline() const { return static_cast<SequenceCore&>(*core); }
};

}  // namespace Platform
