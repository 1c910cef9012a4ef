#pragma once

#include <functional>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Tweens/Sequence.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

namespace OrvoUI::Animations::Popups {

// The opening and closing of a popup: a full-screen dimming image fades in behind the content,
// which grows from PopupContentScaleInit to full size while it fades in; closing fades both out
// quickly and leaves the scale. A new show or hide stops the one still running.
class AnimPopupCommon : public Platform::Component {
  public:
    Platform::Handle<Platform::UI::Image> DimBackground;
    Platform::Handle<Platform::UI::RectTransform> ContentRectTrans;
    float PopupContentScaleInit = 0.6f;
    float DimBgAlphaIn = 1.0f;
    float AnimDimBgDuration = 0.08f;
    float AnimScaleContentDuration = 0.25f;
    std::function<void()> OnShowAnimDone;
    std::function<void()> OnHideAnimDone;
    // Found at Init: the alpha group on the content node (added when it has none).
    Platform::Handle<Platform::UI::CanvasGroup> ContentCanvasGroup;

    // The closed look: no dimming, content small and transparent.
    void Init();
    Platform::Sequence AnimShow();
    Platform::Sequence AnimHide();

  private:
    Platform::Tween running;
};

}  // namespace OrvoUI::Animations::Popups
