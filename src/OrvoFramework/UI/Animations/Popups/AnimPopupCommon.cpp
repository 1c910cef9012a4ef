#include "OrvoFramework/UI/Animations/Popups/AnimPopupCommon.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Tweens/Tweens.h"

namespace OrvoUI::Animations::Popups {

void AnimPopupCommon::Init() {
    // Applied at once: a zero-length tween would only show the open state for a frame.
    if (DimBackground) DimBackground->color.a = 0.0f;
    if (ContentRectTrans) {
        Platform::GameObject& content = ContentRectTrans->gameObject();
        const float s = PopupContentScaleInit;
        content.transform().SetLocalScale({s, s, s});
        Platform::UI::CanvasGroup* group = content.GetComponent<Platform::UI::CanvasGroup>();
        if (group == nullptr) group = &content.AddComponent<Platform::UI::CanvasGroup>();
        ContentCanvasGroup = *group;
        group->alpha = 0.0f;
    }
}

Platform::Sequence AnimPopupCommon::AnimShow() {
    running.Kill();
    Platform::Sequence sequence = Platform::Tweens::MakeSequence();
    if (DimBackground)
        sequence.Insert(0, Platform::Tweens::Fade(*DimBackground, DimBgAlphaIn, AnimDimBgDuration));
    if (ContentCanvasGroup)
        sequence.Insert(0, Platform::Tweens::Fade(*ContentCanvasGroup, 1.0f, AnimScaleContentDuration));
    if (ContentRectTrans)
        sequence.Insert(
            0, Platform::Tweens::Scale(ContentRectTrans->transform(), 1.0f, AnimScaleContentDuration));
    sequence.SetTarget(*this);
    sequence.OnComplete([self = Platform::Handle<AnimPopupCommon>(*this)] {
        if (self && self->OnShowAnimDone) self->OnShowAnimDone();
    });
    running = sequence;
    return sequence;
}

Platform::Sequence AnimPopupCommon::AnimHide() {
    running.Kill();
    Platform::Sequence sequence = Platform::Tweens::MakeSequence();
    if (DimBackground) sequence.Insert(0, Platform::Tweens::Fade(*DimBackground, 0.0f, AnimDimBgDuration));
    if (ContentCanvasGroup)
        sequence.Insert(0, Platform::Tweens::Fade(*ContentCanvasGroup, 0.0f, AnimDimBgDuration));
    sequence.SetTarget(*this);
    sequence.OnComplete([self = Platform::Handle<AnimPopupCommon>(*this)] {
        if (self && self->OnHideAnimDone) self->OnHideAnimDone();
    });
    running = sequence;
    return sequence;
}

}  // namespace OrvoUI::Animations::Popups
