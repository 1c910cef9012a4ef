#pragma once

#include <nlohmann/json_fwd.hpp>

namespace OrvoFirebase::Crashlytics {

// The authored switches of crash reporting, the settings asset at "CrashlyticsSettings".
struct CrashlyticsSettings {
    static constexpr const char* RESOURCE_PATH = "CrashlyticsSettings";

    bool CrashlyticsEnabled = true;
    // Crash reporting is switched on only on mobile platforms.
    bool InitOnMobileOnly = false;
};

// Fields missing from the asset keep their defaults; a field of the wrong type is an error.
void from_json(const nlohmann::json& json, CrashlyticsSettings& settings);

}  // namespace OrvoFirebase::Crashlytics
