#pragma once

#include <span>
#include <string_view>

#include "Platform/Services/Analytics/Parameter.h"

namespace Platform::Analytics {

// What the app's analytics wrapper needs of an analytics SDK: log an event by name with its text
// parameters in order. Our implementation is the local event log (EventLog); an adapter for a
// hosted service can take its place without the wrapper noticing.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;

    // Throws std::invalid_argument, and records nothing, when the event breaks the naming rules
    // (EventNameRules). Called on the frame loop: it must not wait on the disk or the network.
    virtual void LogEvent(std::string_view eventName, std::span<const Parameter> parameters) = 0;

    // Waits until every event accepted so far has been handed on (written, sent); false when that
    // failed or took too long. For a quit or the app going to the background.
    virtual bool Flush() = 0;
};

}  // namespace Platform::Analytics
