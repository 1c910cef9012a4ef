#pragma once

#include "Platform/Core/Component.h"

namespace OrvoFirebase::EventAnalytics {

// The framework's ready-made events, for scene bindings.
class EventAnalyticsInvoker : public Platform::Component {
  public:
    void LogEventAppLaunch(int launchCount);
    void LogEventIosAppTrackingAllowed();
    void LogEventIosAppTrackingDenied();
};

}  // namespace OrvoFirebase::EventAnalytics
