#include "OrvoFramework/UI/Components/Popups/PopupOpener.h"

#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "OrvoFramework/Common/Utils/ResourceUtils.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/UI/Canvas.h"

namespace OrvoFramework::UI {
namespace {

Platform::Transform* FirstRootCanvas(const Platform::Scene& scene) {
    for (Platform::UI::Canvas* canvas : scene.FindObjectsOfType<Platform::UI::Canvas>()) {
        if (Platform::UI::Canvas::IsRoot(canvas->gameObject())) return &canvas->transform();
    }
    return nullptr;
}

}  // namespace

Platform::GameObject* PopupOpener::Open() {
    Platform::Transform* parent = popupParent.Get();
    if (parent == nullptr) parent = FirstRootCanvas(scene());
    if (parent == nullptr) {
        LogUtils::Warning(LOG_TAG,
                          "Open: no popup parent and no canvas in the scene; " + PrefabPopup + " not opened");
        return nullptr;
    }
    return ResourceUtils::CreateObjectFromPrefab(PrefabPopup, parent);
}

}  // namespace OrvoFramework::UI
