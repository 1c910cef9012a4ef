#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Transform.h"
#include "Platform/Resources/TemplateRef.h"

namespace Platform {
class GameObject;
}

namespace OrvoFramework {

// Creates a copy of a template when told: under ParentTransform with the template's local
// placement, or else where the template itself places it. Named after the template.
class PrefabSpawner : public Platform::Component {
  public:
    static constexpr const char* LOG_TAG = "PrefabSpawner";

    // The template, or its resource path.
    Platform::TemplateRef PrefabGameObject;
    Platform::Handle<Platform::Transform> ParentTransform;

    // The new object, or null (logged) when there is no template at the path.
    Platform::GameObject* Spawn();
};

}  // namespace OrvoFramework
