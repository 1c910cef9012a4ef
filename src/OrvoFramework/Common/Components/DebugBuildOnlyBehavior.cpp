#include "OrvoFramework/Common/Components/DebugBuildOnlyBehavior.h"

#include "Platform/Application/Application.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"

namespace OrvoFramework {

void DebugBuildOnlyBehavior::Start() {
    if (!Platform::Application::isDebugBuild()) scene().Destroy(gameObject());
}

}  // namespace OrvoFramework
