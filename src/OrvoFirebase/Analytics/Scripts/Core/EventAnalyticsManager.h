#pragma once

#include <memory>

#include "OrvoFirebase/Analytics/Scripts/Core/EventAnalyticSettings.h"

namespace Platform {
class MainThreadQueue;
}

namespace OrvoFirebase::EventAnalytics {

// Holds the event-reporting settings for the run: created on first use of any property (or of a
// LogEvent form), it loads "EventAnalyticSettings" once; later changes to the asset are not seen.
// A run is one runtime, so each test's host starts with a fresh manager.
//
// Without the asset (or with a malformed one) the manager logs an error and answers the defaults
// (enabled, echo on, not mobile-only), so that a packaging mistake costs an error line rather than
// every event.
class EventAnalyticsManager {
  public:
    static bool AnalyticsEnabled();
    static bool ShowLogEventOnConsole();
    static bool TriggerOnMobileOnly();

    std::shared_ptr<const EventAnalyticSettings> eventAnalyticSettings;

  private:
    static EventAnalyticsManager& Instance();

    std::weak_ptr<Platform::MainThreadQueue> run;  // identifies the runtime this instance serves

    static std::unique_ptr<EventAnalyticsManager> instance;
};

}  // namespace OrvoFirebase::EventAnalytics
