#pragma once

#include "OrvoFramework/Common/Data/TargetFramerateEnum.h"
#include "Platform/Core/Component.h"

namespace OrvoFramework {

// Applies a scene's own frame rate on its first frame.
class AppFramerate : public Platform::Component {
  public:
    static constexpr const char* LOG_TAG = "AppFramerate";

    TargetFramerateEnum targetFramerate = TargetFramerateEnum::FPS_60;

  protected:
    void Start() override;
};

}  // namespace OrvoFramework
