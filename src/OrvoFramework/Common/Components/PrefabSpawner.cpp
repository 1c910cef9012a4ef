#include "OrvoFramework/Common/Components/PrefabSpawner.h"

#include <fmt/format.h>

#include "OrvoFramework/Common/Utils/ResourceUtils.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Log/Log.h"
#include "Platform/Resources/Resources.h"

namespace OrvoFramework {

Platform::GameObject* PrefabSpawner::Spawn() {
    if (Platform::Transform* parent = ParentTransform.Get())
        return ResourceUtils::CreateObjectFromPrefab(PrefabGameObject, parent);
    // Without a parent the copy keeps the placement its template gives it (the platform's
    // instantiation would move it to the origin).
    const Platform::TemplateObject* found = Platform::Resources::FindTemplate(PrefabGameObject);
    if (found == nullptr) {
        Platform::Log::Error(fmt::format("Error: {0} prefab not found!", PrefabGameObject));
        return nullptr;
    }
    const Platform::TemplateObject copy = *found;
    auto scope = scene().BeginBuild();
    Platform::GameObject& created = scene().CreateObject(copy.name);
    if (copy.build) copy.build(created);
    return &created;
}

}  // namespace OrvoFramework
