#pragma once

#include "OrvoFramework/UI/Animations/Popups/AnimPopupCommon.h"
#include "OrvoFramework/UI/Components/Popups/AbstractPopup.h"
#include "Platform/Core/Handle.h"

namespace OrvoFramework::UI {

// A popup that opens and closes with its AnimPopupCommon (on the same object): OnPopupShown fires
// when the opening has played, and the closing ends in AbstractPopup's Hide (event, destruction).
// Without an animation it opens and closes at once.
class BaseAnimationPopup : public AbstractPopup {
  public:
    Platform::Handle<OrvoUI::Animations::Popups::AnimPopupCommon> popupAnim;

    void Show() override;
    void Hide() override;

  protected:
    void Awake() override;
};

}  // namespace OrvoFramework::UI
