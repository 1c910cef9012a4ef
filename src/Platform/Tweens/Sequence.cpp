#include "Platform/Tweens/Sequence.h"

#include "Platform/Core/FrameClock.h"
#include "Platform/Tweens/CallbackTween.h"

namespace Platform {
namespace {

std::shared_ptr<TweenCore> Callback(std::function<void()> callback) {
    auto tween = std::make_shared<CallbackTween>();
    tween->onComplete = std::move(callback);
    return tween;
}

}  // namespace

Sequence::Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}

Sequence& Sequence::Append(const Tween& tween) {
    if (tween.Core()) Timeline().Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (tween.Core()) Timeline().Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (tween.Core()) Timeline().Insert(FrameClock::ToTicks(atSeconds), tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Timeline().AppendInterval(FrameClock::ToTicks(seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Timeline().PrependInterval(FrameClock::ToTicks(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Timeline().Insert(Timeline().LoopTicks(), Callback(std::move(callback)));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    Timeline().Insert(FrameClock::ToTicks(atSeconds), Callback(std::move(callback)));
    return *this;
}

}  // namespace Platform
