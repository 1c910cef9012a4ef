#pragma once

#include <functional>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Tweens/Ease.h"
#include "Platform/Tweens/Tween.h"
#include "Platform/UI/CanvasGroup.h"

namespace OrvoUI::Animations {

// Fades one alpha group in and out for its owner (a panel, a dim background). The animated fades
// always go to alpha 1 and 0; fadeInAlpha and fadeOutAlpha apply to SetState only. A new fade or
// SetState stops a fade still running, so the last request wins.
class AnimFadeCanvasGroup : public Platform::Component {
  public:
    // Empty: the alpha group on the same scene object.
    Platform::Handle<Platform::UI::CanvasGroup> CanvasGroup;
    float fadeInAlpha = 1.0f;
    float fadeInDuration = 0.016f;
    Platform::Ease easeIn = Platform::Ease::Unset;
    float fadeOutAlpha = 0.0f;
    float fadeOutDuration = 0.016f;
    Platform::Ease easeOut = Platform::Ease::Unset;
    std::function<void()> OnShowAnimDone;
    std::function<void()> OnHideAnimDone;

    // Fades in (with fadeInDuration, easeIn, then OnShowAnimDone) or out; `delay` seconds first.
    Platform::Tween AnimFade(bool visibility, float delay = 0.0f);
    // At once: interactive and touch-blocking as `visibility`, alpha fadeInAlpha or fadeOutAlpha.
    void SetState(bool visibility);

    Platform::UI::CanvasGroup* Group() const;

  private:
    Platform::Tween running;
};

}  // namespace OrvoUI::Animations
