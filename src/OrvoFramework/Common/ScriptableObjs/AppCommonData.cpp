#include "OrvoFramework/Common/ScriptableObjs/AppCommonData.h"

#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace OrvoFramework {
namespace {

TargetFramerateEnum FramerateFrom(const nlohmann::json& value) {
    if (value.is_string()) {
        const auto name = value.get<std::string>();
        if (name == "NOT_FIXED") return TargetFramerateEnum::NOT_FIXED;
        if (name == "FPS_30") return TargetFramerateEnum::FPS_30;
        if (name == "FPS_60") return TargetFramerateEnum::FPS_60;
        throw std::invalid_argument("unknown targetFramerate " + name);
    }
    // Only whole numbers in range: a cast of 1e300 to an int would be undefined.
    if (!value.is_number_integer())
        throw std::invalid_argument("targetFramerate is not a whole number or a name");
    const auto number = value.get<int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) throw std::invalid_argument("targetFramerate out of range");
    return static_cast<TargetFramerateEnum>(number);
}

void ReadText(const nlohmann::json& json, const char* key, std::string& field) {
    if (json.contains(key)) field = json.at(key).get<std::string>();
}

}  // namespace

void from_json(const nlohmann::json& json, AppCommonData& data) {
    if (json.contains("targetFramerate")) data.targetFramerate = FramerateFrom(json.at("targetFramerate"));
    ReadText(json, "AppIdAndroid", data.AppIdAndroid);
    ReadText(json, "AppIdIOS", data.AppIdIOS);
    ReadText(json, "DeveloperIdAndroid", data.DeveloperIdAndroid);
    ReadText(json, "DeveloperIdIOS", data.DeveloperIdIOS);
}

}  // namespace OrvoFramework
