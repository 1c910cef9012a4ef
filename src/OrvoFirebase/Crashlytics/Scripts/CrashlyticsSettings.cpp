#include "OrvoFirebase/Crashlytics/Scripts/CrashlyticsSettings.h"

#include <nlohmann/json.hpp>

namespace OrvoFirebase::Crashlytics {

void from_json(const nlohmann::json& json, CrashlyticsSettings& settings) {
    if (json.contains("CrashlyticsEnabled"))
        settings.CrashlyticsEnabled = json.at("CrashlyticsEnabled").get<bool>();
    if (json.contains("InitOnMobileOnly"))
        settings.InitOnMobileOnly = json.at("InitOnMobileOnly").get<bool>();
}

}  // namespace OrvoFirebase::Crashlytics
