#pragma once

#include "OrvoFramework/Common/Data/TargetFramerateEnum.h"

namespace OrvoFramework {

class AppUtils {
  public:
    // FPS_30 and FPS_60 set the platform's target frame rate; NOT_FIXED (or any other value)
    // leaves it as it is.
    static void SetAppFramerate(TargetFramerateEnum targetFramerate);
};

}  // namespace OrvoFramework
