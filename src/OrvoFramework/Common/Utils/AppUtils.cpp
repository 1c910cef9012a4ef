#include "OrvoFramework/Common/Utils/AppUtils.h"

#include "Platform/Application/Application.h"

namespace OrvoFramework {

void AppUtils::SetAppFramerate(TargetFramerateEnum targetFramerate) {
    switch (targetFramerate) {
        case TargetFramerateEnum::FPS_30:
            Platform::Application::SetTargetFrameRate(30);
            break;
        case TargetFramerateEnum::FPS_60:
            Platform::Application::SetTargetFrameRate(60);
            break;
        default:
            break;
    }
}

}  // namespace OrvoFramework
