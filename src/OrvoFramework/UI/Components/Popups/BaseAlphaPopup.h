#pragma once

#include "OrvoFramework/UI/Components/Popups/AbstractPopup.h"
#include "Platform/Core/Handle.h"
#include "Platform/UI/CanvasGroup.h"

namespace OrvoFramework::UI {

// A popup that appears and disappears at once by switching its alpha group. It starts invisible.
class BaseAlphaPopup : public AbstractPopup {
  public:
    // Empty: the alpha group on the popup's own object.
    Platform::Handle<Platform::UI::CanvasGroup> popupCanvasGroup;

    void Show() override;
    void Hide() override;

  protected:
    void Awake() override;

  private:
    void UpdateContent(bool visible);
};

}  // namespace OrvoFramework::UI
