#include "OrvoFramework/UI/Animations/Animations.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Scene.h"
#include "Platform/Tweens/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/RectTransform.h"

namespace OrvoUI::Animations {
namespace {

using Platform::UI::CanvasGroup;
using Platform::UI::RectTransform;

Platform::Tween MoveYTo(RectTransform& rect, float y, float duration) {
    return Platform::Tweens::AnchorPos(rect, {rect.anchoredPosition().x, y}, duration);
}

void SetInteractive(CanvasGroup& group, bool on) {
    group.interactable = on;
    group.blocksRaycasts = on;
}

Platform::Tween FadeWithEnd(CanvasGroup& group, float alpha, float duration, bool interactiveAtEnd,
                            std::function<void()> onDone) {
    Platform::Tween tween = Platform::Tweens::Fade(group, alpha, duration);
    tween.OnComplete(
        [kept = Platform::Handle<CanvasGroup>(group), interactiveAtEnd, onDone = std::move(onDone)] {
            if (kept) SetInteractive(*kept, interactiveAtEnd);
            if (onDone) onDone();
        });
    return tween;
}

}  // namespace

Platform::Tween Animations::AnimFadeIn(CanvasGroup& canvasGroup, float duration,
                                       std::function<void()> onDone) {
    return FadeWithEnd(canvasGroup, 1.0f, duration, true, std::move(onDone));
}

Platform::Tween Animations::AnimFadeOut(CanvasGroup& canvasGroup, float duration,
                                        std::function<void()> onDone) {
    return FadeWithEnd(canvasGroup, 0.0f, duration, false, std::move(onDone));
}

Platform::Sequence Animations::AnimBubbleMessage(RectTransform& rectTransform, float duration, float delay) {
    Platform::GameObject& object = rectTransform.gameObject();
    CanvasGroup* group = object.GetComponent<CanvasGroup>();
    if (group == nullptr) group = &object.AddComponent<CanvasGroup>();
    const float y0 = rectTransform.anchoredPosition().y;

    Platform::Sequence sequence = Platform::Tweens::MakeSequence();
    sequence
        .Append(Platform::Tweens::Fade(*group, 1.0f, BUBBLE_STEP_DURATION).SetEase(Platform::Ease::InSine))
        .Join(MoveYTo(rectTransform, y0 + BUBBLE_RISE, BUBBLE_STEP_DURATION).SetEase(Platform::Ease::InSine))
        .AppendInterval(duration)
        .Append(MoveYTo(rectTransform, y0 + 2 * BUBBLE_RISE, BUBBLE_STEP_DURATION)
                    .SetEase(Platform::Ease::OutSine))
        .Join(Platform::Tweens::Fade(*group, 0.0f, BUBBLE_STEP_DURATION).SetEase(Platform::Ease::OutSine));
    if (delay > 0) sequence.PrependInterval(delay);
    sequence.SetTarget(object);
    sequence.OnComplete([kept = Platform::Handle<Platform::GameObject>(object)] {
        if (kept) kept->scene().Destroy(*kept);
    });
    return sequence;
}

}  // namespace OrvoUI::Animations
