#include "OrvoFramework/UI/Components/Extras/ContentFitterRefresh.h"

#include "Platform/Core/GameObject.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"

namespace OrvoFramework::UI {

void ContentFitterRefresh::Refresh() {
    RefreshNode(&transform());
}

void ContentFitterRefresh::RefreshNode(Platform::Transform* node) {
    if (node == nullptr || !node->gameObject().activeInHierarchy()) return;
    for (Platform::Transform* child : node->children())
        RefreshNode(child);
    Platform::GameObject& object = node->gameObject();
    // Our layout groups place both axes in one pass.
    if (auto* group = object.GetComponent<Platform::UI::LayoutGroup>()) group->Arrange();
    if (object.GetComponent<Platform::UI::ContentSizeFitter>() != nullptr) {
        if (auto* rect = object.GetComponent<Platform::UI::RectTransform>())
            Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

}  // namespace OrvoFramework::UI
