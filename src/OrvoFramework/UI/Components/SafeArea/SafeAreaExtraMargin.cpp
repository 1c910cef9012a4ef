#include "OrvoFramework/UI/Components/SafeArea/SafeAreaExtraMargin.h"

#include "OrvoFramework/UI/Utils/SafeAreaUtils.h"
#include "Platform/Core/GameObject.h"

namespace OrvoFramework::UI {

void SafeAreaExtraMargin::Awake() {
    RectTransform = GetComponent<Platform::UI::RectTransform>();
}

void SafeAreaExtraMargin::Start() {
    if (!RectTransform || !SafeAreaUtils::HasSafeAreaY()) return;
    Platform::UI::RectTransform& rect = *RectTransform;
    rect.SetOffsetMax({rect.offsetMax().x, -modifiedMarginTop});
    rect.SetOffsetMin({rect.offsetMin().x, modifiedMarginBottom});
}

}  // namespace OrvoFramework::UI
