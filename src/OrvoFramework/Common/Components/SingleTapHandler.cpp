#include "OrvoFramework/Common/Components/SingleTapHandler.h"

#include "OrvoFramework/Common/Utils/LogUtils.h"

namespace OrvoFramework {

void SingleTapHandler::OnPointerClick(Platform::UI::PointerEventData& /*eventData*/) {
    OnTapTriggered.Invoke();
    LogUtils::Log("SingleTapHandler", "OnTapTriggered.");
}

}  // namespace OrvoFramework
