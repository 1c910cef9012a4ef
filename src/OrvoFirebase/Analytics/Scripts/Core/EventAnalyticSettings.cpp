#include "OrvoFirebase/Analytics/Scripts/Core/EventAnalyticSettings.h"

#include <nlohmann/json.hpp>

namespace OrvoFirebase::EventAnalytics {
namespace {

void ReadFlag(const nlohmann::json& json, const char* key, bool& field) {
    if (json.contains(key)) field = json.at(key).get<bool>();
}

}  // namespace

void from_json(const nlohmann::json& json, EventAnalyticSettings& settings) {
    ReadFlag(json, "AnalyticsEnabled", settings.AnalyticsEnabled);
    ReadFlag(json, "ShowLogEventOnConsole", settings.ShowLogEventOnConsole);
    ReadFlag(json, "TriggerOnMobileOnly", settings.TriggerOnMobileOnly);
}

}  // namespace OrvoFirebase::EventAnalytics
