#include "Platform/Tweens/Tweens.h"

#include "Platform/Core/FrameClock.h"
#include "Platform/Core/Transform.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Tweens/CallbackTween.h"
#include "Platform/Tweens/TweenManager.h"
#include "Platform/Tweens/ValueTween.h"

namespace Platform {
namespace {

template <class Value>
auto Lerper() {
    return [](const Value& a, const Value& b, float t) { return a + (b - a) * t; };
}

template <class Value>
std::shared_ptr<TweenCore> MakeValueTween(std::function<Value()> getter, std::function<void(Value)> setter,
                                          Value end, float seconds) {
    return std::make_shared<ValueTween<Value, decltype(Lerper<Value>())>>(
        std::move(getter), std::move(setter), end, FrameClock::ToTicks(seconds), Lerper<Value>());
}

}  // namespace

TweenManager& Tweens::Manager() {
    return Runtime::Current().Tweens();
}

Tween Tweens::Start(std::shared_ptr<TweenCore> core) {
    Manager().Add(core);
    return Tween(std::move(core));
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds) {
    return Start(MakeValueTween<float>(std::move(getter), std::move(setter), end, seconds));
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                 float seconds) {
    return Start(MakeValueTween<Vector2>(std::move(getter), std::move(setter), end, seconds));
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float seconds) {
    return Start(MakeValueTween<Vector3>(std::move(getter), std::move(setter), end, seconds));
}

Tween Tweens::Move(Transform& transform, Vector3 end, float seconds) {
    Transform* moved = &transform;
    return To([moved] { return moved->position(); }, [moved](Vector3 v) { moved->SetPosition(v); }, end,
              seconds)
        .SetTarget(transform);
}

Tween Tweens::LocalMove(Transform& transform, Vector3 end, float seconds) {
    Transform* moved = &transform;
    return To([moved] { return moved->localPosition(); }, [moved](Vector3 v) { moved->SetLocalPosition(v); },
              end, seconds)
        .SetTarget(transform);
}

Tween Tweens::Scale(Transform& transform, Vector3 end, float seconds) {
    Transform* scaled = &transform;
    return To([scaled] { return scaled->localScale(); }, [scaled](Vector3 v) { scaled->SetLocalScale(v); },
              end, seconds)
        .SetTarget(transform);
}

Tween Tweens::Scale(Transform& transform, float end, float seconds) {
    return Scale(transform, Vector3(end, end, end), seconds);
}

Sequence Tweens::MakeSequence() {
    auto core = std::make_shared<SequenceCore>();
    Manager().Add(core);
    return Sequence(std::move(core));
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto core = std::make_shared<CallbackTween>();
    core->onComplete = std::move(callback);
    core->delayTicks = FrameClock::ToTicks(delay);
    core->realTime = ignoreTimeScale;
    return Start(std::move(core));
}

size_t Tweens::KillLifetime(const std::weak_ptr<const void>& target) {
    return Manager().KillTweensOf(target);
}

}  // namespace Platform
