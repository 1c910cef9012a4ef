#include "OrvoFramework/Common/Utils/TimeUtils.h"

#include "Platform/Runtime/Time.h"

namespace OrvoFramework {

void TimeUtils::FreezeTime() {
    Platform::Time::SetTimeScale(0.0f);
}

void TimeUtils::UnfreezeTime() {
    Platform::Time::SetTimeScale(1.0f);
}

}  // namespace OrvoFramework
