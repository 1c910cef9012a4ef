#include "OrvoFramework/Common/Utils/ResourceUtils.h"

#include <fmt/format.h>

#include "Platform/Log/Log.h"
#include "Platform/Resources/Resources.h"

namespace OrvoFramework {

Platform::GameObject* ResourceUtils::CreateObjectFromPrefab(std::string_view prefabPath,
                                                            Platform::Transform* parentTransform) {
    // One path names one resource, so an image at this path finds no template here.
    Platform::GameObject* created = nullptr;
    if (Platform::Resources::FindTemplate(prefabPath) != nullptr)
        created = Platform::Resources::Instantiate(prefabPath, parentTransform);
    if (created == nullptr) Platform::Log::Error(fmt::format("Error: {0} prefab not found!", prefabPath));
    return created;
}

}  // namespace OrvoFramework
