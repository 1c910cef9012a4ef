#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "OrvoFramework/Common/Data/LinkSettings.h"
#include "OrvoFramework/Common/Data/TargetFramerateEnum.h"

namespace OrvoFramework {

// The app's common settings, the packaged settings asset "AppCommonData". The loaded object is
// shared for the whole run; appLaunchCount and freshStart are run-time fields set at start-up and
// never read from the asset.
struct AppCommonData {
    TargetFramerateEnum targetFramerate = TargetFramerateEnum::FPS_60;
    int32_t appLaunchCount = 0;
    bool freshStart = true;
    std::string AppIdAndroid;
    std::string AppIdIOS;
    std::string DeveloperIdAndroid = LinkSettings::DefaultDeveloperIdAndroid;
    std::string DeveloperIdIOS = LinkSettings::DefaultDeveloperIdIOS;
};

// Absent fields keep their defaults; "targetFramerate" is 0, 1, 2 or "NOT_FIXED", "FPS_30", "FPS_60".
void from_json(const nlohmann::json& json, AppCommonData& data);

}  // namespace OrvoFramework
