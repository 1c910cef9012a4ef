#pragma once

#include <string>
#include <vector>

#include "Platform/Services/Analytics/Parameter.h"

namespace Platform::Analytics {

// One line of the event log: the event with its parameters in order, when it was logged (UTC,
// "2026-12-23T16:26:13.123Z"), the run it belongs to, and which app build on which platform.
struct EventRecord {
    std::string time;
    std::string session;
    std::string event;
    std::vector<Parameter> parameters;
    std::string appVersion;
    std::string platform;

    bool operator==(const EventRecord&) const = default;
};

}  // namespace Platform::Analytics
