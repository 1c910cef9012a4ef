#pragma once

#include "Platform/Core/Component.h"

namespace OrvoFramework {

// Removes its own object on its first frame unless the app is a debug build (debug menus, cheats).
class DebugBuildOnlyBehavior : public Platform::Component {
  protected:
    void Start() override;
};

}  // namespace OrvoFramework
