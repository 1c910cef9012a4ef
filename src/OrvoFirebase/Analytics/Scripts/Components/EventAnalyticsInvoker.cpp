#include "OrvoFirebase/Analytics/Scripts/Components/EventAnalyticsInvoker.h"

#include "OrvoFirebase/Analytics/Scripts/Core/BaseEventAnalytics.h"

namespace OrvoFirebase::EventAnalytics {

void EventAnalyticsInvoker::LogEventAppLaunch(int launchCount) {
    BaseEventAnalytics::EventAppLaunch(launchCount);
}

void EventAnalyticsInvoker::LogEventIosAppTrackingAllowed() {
    BaseEventAnalytics::EventIosAppTrackingAllowed();
}

void EventAnalyticsInvoker::LogEventIosAppTrackingDenied() {
    BaseEventAnalytics::EventIosAppTrackingDenied();
}

}  // namespace OrvoFirebase::EventAnalytics
