#include "OrvoFramework/Common/Components/LongTapHandler.h"

#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "Platform/Runtime/Time.h"

namespace OrvoFramework {

void LongTapHandler::OnPointerDown(Platform::UI::PointerEventData& /*eventData*/) {
    timeElapsed = 0.0f;
    update = true;
}

void LongTapHandler::OnPointerUp(Platform::UI::PointerEventData& /*eventData*/) {
    update = false;
    timeElapsed = 0.0f;
}

void LongTapHandler::Update() {
    if (!update) return;
    timeElapsed += Platform::Time::DeltaTime();
    if (TriggerDurationSecs > timeElapsed) return;
    update = false;
    timeElapsed = 0.0f;
    OnTapTriggered.Invoke();
    LogUtils::Log("LongTapHandler", "OnTapTriggered.");
}

}  // namespace OrvoFramework
