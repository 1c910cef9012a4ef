#include "OrvoFramework/Common/Components/AppFramerate.h"

#include <fmt/format.h>

#include "OrvoFramework/Common/Utils/AppUtils.h"
#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "Platform/Application/Application.h"

namespace OrvoFramework {

void AppFramerate::Start() {
    AppUtils::SetAppFramerate(targetFramerate);
    LogUtils::Log(LOG_TAG, fmt::format("Target frame rate: {}", Platform::Application::targetFrameRate()));
}

}  // namespace OrvoFramework
