#include "OrvoFirebase/Analytics/Scripts/Components/FirebaseEventBehavior.h"

#include "OrvoFirebase/Analytics/Scripts/Core/BaseEventAnalytics.h"

namespace OrvoFirebase::EventAnalytics {

void FirebaseEventBehavior::LogEvent() {
    BaseEventAnalytics::LogEvent(EventName);
}

}  // namespace OrvoFirebase::EventAnalytics
