#include "OrvoFramework/UI/Animations/AnimFadeCanvasGroup.h"

#include "OrvoFramework/UI/Animations/Animations.h"
#include "Platform/Core/GameObject.h"

namespace OrvoUI::Animations {

Platform::UI::CanvasGroup* AnimFadeCanvasGroup::Group() const {
    if (Platform::UI::CanvasGroup* chosen = CanvasGroup.Get()) return chosen;
    return GetComponent<Platform::UI::CanvasGroup>();
}

Platform::Tween AnimFadeCanvasGroup::AnimFade(bool visibility, float delay) {
    running.Kill();
    Platform::UI::CanvasGroup* group = Group();
    if (group == nullptr) return {};
    // Read the callbacks when the fade ends, through a handle: the owner may be gone by then.
    auto self = Platform::Handle<AnimFadeCanvasGroup>(*this);
    if (visibility) {
        running = Animations::AnimFadeIn(*group, fadeInDuration, [self] {
            if (self && self->OnShowAnimDone) self->OnShowAnimDone();
        });
        running.SetEase(easeIn);
    } else {
        running = Animations::AnimFadeOut(*group, fadeOutDuration, [self] {
            if (self && self->OnHideAnimDone) self->OnHideAnimDone();
        });
        running.SetEase(easeOut);
    }
    if (delay > 0) running.SetDelay(delay);
    return running;
}

void AnimFadeCanvasGroup::SetState(bool visibility) {
    running.Kill();
    Platform::UI::CanvasGroup* group = Group();
    if (group == nullptr) return;
    group->interactable = visibility;
    group->blocksRaycasts = visibility;
    group->alpha = visibility ? fadeInAlpha : fadeOutAlpha;
}

}  // namespace OrvoUI::Animations
