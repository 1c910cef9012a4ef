#pragma once

#include "Platform/Core/Component.h"

namespace OrvoFramework {

// Put in a scene to make sure the app services exist; its operation is bound from the scene.
class AppManagerInvoker : public Platform::Component {
  public:
    void TurnOffFreshStart();

  protected:
    void Awake() override;
};

}  // namespace OrvoFramework
