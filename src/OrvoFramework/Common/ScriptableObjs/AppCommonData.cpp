#include "OrvoFramework/Common/ScriptableObjs/AppCommonData.h"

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
    return static_cast<TargetFramerateEnum>(value.get<int32_t>());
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
