#include "OrvoFramework/Common/Components/MultipleTapHandler.h"

#include <fmt/format.h>

#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "Platform/Runtime/Time.h"

namespace OrvoFramework {
namespace {
constexpr const char* TAG = "MultipleTapHandler";
}

void MultipleTapHandler::OnPointerClick(Platform::UI::PointerEventData& /*eventData*/) {
    timeElapsed = 0.0f;
    update = true;
    ++tapCount;
    LogUtils::Log(TAG, fmt::format("tapCount {0}", tapCount));
}

void MultipleTapHandler::Update() {
    if (!update) return;
    timeElapsed += Platform::Time::DeltaTime();
    if (BreakTapCountDurationSecs <= timeElapsed) {
        timeElapsed = 0.0f;
        tapCount = 0;
        LogUtils::Log(TAG, fmt::format("tapCount {0}", tapCount));
        update = false;
    }
    if (tapCount >= TriggerCount) {
        tapCount = 0;
        update = false;
        OnTapTriggered.Invoke();
        LogUtils::Log(TAG, "OnTapTriggered.");
    }
}

}  // namespace OrvoFramework
