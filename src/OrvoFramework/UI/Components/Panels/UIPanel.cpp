#include "OrvoFramework/UI/Components/Panels/UIPanel.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"

namespace OrvoFramework::UI {

void UIPanel::Awake() {
    if (AnimFadeCanvasGroup) {
        auto self = Platform::Handle<UIPanel>(*this);
        AnimFadeCanvasGroup->OnShowAnimDone = [self] {
            if (self) self->OnPanelShown();
        };
        AnimFadeCanvasGroup->OnHideAnimDone = [self] {
            if (self) self->OnPanelHide();
        };
    }
    SetVisibility(initialVisible);
}

void UIPanel::Start() {
    if (autoShowOnStart) AnimVisibility(true, 0.0f);
}

void UIPanel::AnimVisibility(bool visibility, float delay) {
    visible = visibility;
    if (AnimFadeCanvasGroup) {
        AnimFadeCanvasGroup->AnimFade(visibility, delay);
        return;
    }
    SetVisibility(visibility);
    visibility ? OnPanelShown() : OnPanelHide();
}

void UIPanel::SetVisibility(bool visibility) {
    visible = visibility;
    if (AnimFadeCanvasGroup) AnimFadeCanvasGroup->SetState(visibility);
}

void UIPanel::OnPanelShown() {
    OnShown.Invoke();
}

void UIPanel::OnPanelHide() {
    OnHide.Invoke();
    if (autoDestroyOnHide) scene().Destroy(gameObject());
}

}  // namespace OrvoFramework::UI
