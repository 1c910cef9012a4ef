#include "OrvoFramework/UI/Components/Popups/AbstractPopup.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"

namespace OrvoFramework::UI {

void AbstractPopup::Start() {
    if (autoShow) Show();
}

void AbstractPopup::Show() {
    OnPopupShown.Invoke();
}

void AbstractPopup::Hide() {
    OnPopupHide.Invoke();
    finalize();
}

void AbstractPopup::finalize() {
    if (autoDestroy) scene().Destroy(gameObject());
}

}  // namespace OrvoFramework::UI
