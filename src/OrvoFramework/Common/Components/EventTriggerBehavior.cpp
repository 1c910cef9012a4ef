#include "OrvoFramework/Common/Components/EventTriggerBehavior.h"

#include "Platform/Tasks/WaitForSecondsRealtime.h"

namespace OrvoFramework {

void EventTriggerBehavior::InvokeEvent() {
    if (delay > 0) {
        StartCoroutine(InvokeAfter(delay));
        return;
    }
    TargetEvent.Invoke();
}

Platform::Task EventTriggerBehavior::InvokeAfter(float seconds) {
    co_await Platform::WaitForSecondsRealtime{seconds};
    TargetEvent.Invoke();
}

}  // namespace OrvoFramework
