#pragma once

#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "OrvoFramework/UI/Animations/AnimFadeCanvasGroup.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"

namespace OrvoFramework::UI {

// A dimming layer behind a popup: fades in on its first frame (autoShow) and destroys itself after
// fading out (autoDestroy). Show and Hide animate without touching `visible`.
class DimBackground : public Platform::Component {
  public:
    Platform::Handle<OrvoUI::Animations::AnimFadeCanvasGroup> AnimFadeCanvasGroup;
    bool autoShow = true;
    bool autoDestroy = true;
    bool visible = false;
    VoidEvent OnShown;
    VoidEvent OnHide;

    void Show();
    void Hide();
    void SetVisibility(bool visibility);

  protected:
    void Awake() override;
    void Start() override;

  private:
    void showFinalize();
    void hideFinalize();
};

}  // namespace OrvoFramework::UI
