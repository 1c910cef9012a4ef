#pragma once

#include <nlohmann/json_fwd.hpp>

namespace OrvoFirebase::EventAnalytics {

// The authored switches of event reporting, the settings asset at "EventAnalyticSettings".
struct EventAnalyticSettings {
    static constexpr const char* RESOURCE_PATH = "EventAnalyticSettings";

    // false: every LogEvent is a no-op, console line included.
    bool AnalyticsEnabled = true;
    // Each event is written to the platform log before it is sent.
    bool ShowLogEventOnConsole = true;
    // Events are sent only on mobile platforms (the console line is still written).
    bool TriggerOnMobileOnly = false;
};

// Fields missing from the asset keep their defaults; a field of the wrong type is an error.
void from_json(const nlohmann::json& json, EventAnalyticSettings& settings);

}  // namespace OrvoFirebase::EventAnalytics
