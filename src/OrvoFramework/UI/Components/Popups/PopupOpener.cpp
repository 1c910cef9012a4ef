#include "OrvoFramework/UI/Components/Popups/PopupOpener.h"

#include <string>

#include <fmt/format.h>

#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Log/Log.h"
#include "Platform/Resources/Resources.h"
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
                          fmt::format("Open: no popup parent and no canvas in the scene; {} not opened",
                                      PrefabPopup.Describe()));
        return nullptr;
    }
    Platform::GameObject* created = Platform::Resources::Instantiate(PrefabPopup, parent);
    if (created == nullptr)
        Platform::Log::Error(fmt::format("Error: {0} prefab not found!", PrefabPopup.Describe()));
    return created;
}

}  // namespace OrvoFramework::UI
