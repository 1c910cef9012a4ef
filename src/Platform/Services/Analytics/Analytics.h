#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Services/Analytics/AnalyticsService.h"
#include "Platform/Services/Analytics/EventRecord.h"
#include "Platform/Services/Analytics/Parameter.h"

namespace Platform::Analytics {

// The analytics SDK as game code sees it: static calls on the frame loop that reach the current
// run's service. Unless UseService installed another, that is an EventLog in
// <data folder>/analytics (in memory when the runtime has no data folder), made on first use with a
// new session id, flushed when the app goes to the background, and written out when the runtime
// ends (a normal quit). Naming errors are thrown (std::invalid_argument), as a real SDK reports them.
class Analytics {
  public:
    static constexpr const char* FOLDER_NAME = "analytics";

    static void LogEvent(std::string_view eventName);
    static void LogEvent(std::string_view eventName, std::string_view parameterName,
                         std::string_view parameterValue);
    static void LogEvent(std::string_view eventName, std::span<const Parameter> parameters);
    static void LogEvent(std::string_view eventName, const std::vector<Parameter>& parameters) {
        LogEvent(eventName, std::span<const Parameter>(parameters));
    }

    // Waits until the events logged so far are written; false on a write failure or a timeout.
    static bool Flush();

    // The newest events of this run's event log, oldest first (empty for another service).
    static std::vector<EventRecord> RecentEvents();
    // Where this run's event log is written; empty when it is kept in memory.
    static std::filesystem::path EventLogFolder();

    // The app's version stamped on events of runs that start afterwards.
    static void SetAppVersion(std::string version);
    // Another SDK for the current run (it lives as long as the runtime).
    static void UseService(std::shared_ptr<AnalyticsService> service);

  private:
    static AnalyticsService& ServiceForThisRun();
};

}  // namespace Platform::Analytics
