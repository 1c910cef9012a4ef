#include "OrvoFramework/UI/Components/Popups/BaseAnimationPopup.h"

#include "Platform/Core/GameObject.h"

namespace OrvoFramework::UI {

void BaseAnimationPopup::Awake() {
    popupAnim = GetComponent<OrvoUI::Animations::Popups::AnimPopupCommon>();
    if (!popupAnim) return;
    auto self = Platform::Handle<BaseAnimationPopup>(*this);
    popupAnim->OnShowAnimDone = [self] {
        if (self) self->OnPopupShown.Invoke();
    };
    popupAnim->OnHideAnimDone = [self] {
        if (self) self->AbstractPopup::Hide();
    };
    popupAnim->Init();
}

void BaseAnimationPopup::Show() {
    if (popupAnim)
        popupAnim->AnimShow();
    else
        AbstractPopup::Show();
}

void BaseAnimationPopup::Hide() {
    if (popupAnim)
        popupAnim->AnimHide();
    else
        AbstractPopup::Hide();
}

}  // namespace OrvoFramework::UI
