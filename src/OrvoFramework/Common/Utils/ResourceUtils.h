#pragma once

#include <string_view>

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

namespace OrvoFramework {

class ResourceUtils {
  public:
    // A new scene object from the template at `prefabPath`, named after the template: under
    // `parentTransform` with the template's local placement, else at the world origin without
    // rotation. Null, with the error line "Error: <path> prefab not found!", when the path names
    // nothing or a resource that is not a template.
    static Platform::GameObject* CreateObjectFromPrefab(std::string_view prefabPath,
                                                        Platform::Transform* parentTransform = nullptr);
};

}  // namespace OrvoFramework
