#include "OrvoFramework/UI/Components/Backgrounds/DimBackground.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"

namespace OrvoFramework::UI {

void DimBackground::Awake() {
    if (!AnimFadeCanvasGroup) return;
    auto self = Platform::Handle<DimBackground>(*this);
    AnimFadeCanvasGroup->OnShowAnimDone = [self] {
        if (self) self->showFinalize();
    };
    AnimFadeCanvasGroup->OnHideAnimDone = [self] {
        if (self) self->hideFinalize();
    };
}

void DimBackground::Start() {
    if (autoShow) Show();
}

void DimBackground::Show() {
    if (AnimFadeCanvasGroup)
        AnimFadeCanvasGroup->AnimFade(true, 0.0f);
    else
        showFinalize();
}

void DimBackground::Hide() {
    if (AnimFadeCanvasGroup)
        AnimFadeCanvasGroup->AnimFade(false, 0.0f);
    else
        hideFinalize();
}

void DimBackground::SetVisibility(bool visibility) {
    visible = visibility;
    if (AnimFadeCanvasGroup) AnimFadeCanvasGroup->SetState(visibility);
}

void DimBackground::showFinalize() {
    OnShown.Invoke();
}

void DimBackground::hideFinalize() {
    OnHide.Invoke();
    if (autoDestroy) scene().Destroy(gameObject());
}

}  // namespace OrvoFramework::UI
