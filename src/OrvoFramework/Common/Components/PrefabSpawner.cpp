#include "OrvoFramework/Common/Components/PrefabSpawner.h"

#include <fmt/format.h>

#include "Platform/Core/GameObject.h"
#include "Platform/Log/Log.h"
#include "Platform/Resources/Resources.h"

namespace OrvoFramework {

Platform::GameObject* PrefabSpawner::Spawn() {
    using Placement = Platform::Resources::Placement;
    Platform::Transform* parent = ParentTransform.Get();
    Platform::GameObject* created = Platform::Resources::Instantiate(
        PrefabGameObject, parent, parent != nullptr ? Placement::AtOrigin : Placement::AsTemplate);
    if (created == nullptr)
        Platform::Log::Error(fmt::format("Error: {0} prefab not found!", PrefabGameObject.Describe()));
    return created;
}

}  // namespace OrvoFramework
