#pragma once

#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "OrvoFramework/UI/Animations/AnimFadeCanvasGroup.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"

namespace OrvoFramework::UI {

// A screen or part of one that fades in and out through its fader. It starts hidden unless
// initialVisible; with autoShowOnStart it fades in on its first frame. OnShown fires when a fade-in
// ends, OnHide when a fade-out ends (then the panel destroys itself when autoDestroyOnHide).
// A panel without a fader shows and hides at once and still raises its events.
class UIPanel : public Platform::Component {
  public:
    Platform::Handle<OrvoUI::Animations::AnimFadeCanvasGroup> AnimFadeCanvasGroup;
    bool initialVisible = false;
    bool visible = true;
    bool autoShowOnStart = false;
    bool autoDestroyOnHide = false;
    VoidEvent OnShown;
    VoidEvent OnHide;

    void Show(float delay = 0.0f) { AnimVisibility(true, delay); }
    void Hide(float delay = 0.0f) { AnimVisibility(false, delay); }
    // At once, without animation or events.
    void SetVisibility(bool visibility);

  protected:
    void Awake() override;
    void Start() override;

  private:
    void AnimVisibility(bool visibility, float delay = 0.0f);
    void OnPanelShown();
    void OnPanelHide();
};

}  // namespace OrvoFramework::UI
