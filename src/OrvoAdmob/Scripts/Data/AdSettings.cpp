#include "OrvoAdmob/Scripts/Data/AdSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "OrvoAdmob/Scripts/Data/AdTestDeviceIds.h"

namespace OrvoAdmob {

namespace {

template <class T>
void ReadIfPresent(const nlohmann::json& json, const char* key, T& field) {
    if (auto found = json.find(key); found != json.end() && !found->is_null()) field = found->get<T>();
}

void RequireObject(const nlohmann::json& json, const char* what) {
    if (!json.is_object()) throw std::invalid_argument(std::string(what) + " is not a JSON object");
}

}  // namespace

std::unordered_map<std::string, AdUnit> AdSettings::BuildAdUnitsDic() const {
    std::unordered_map<std::string, AdUnit> units;
    units.reserve(AdUnits.size());
    for (const AdUnit& unit : AdUnits)
        units.emplace(unit.Name, unit);
    return units;
}

void from_json(const nlohmann::json& json, AdUnit& unit) {
    RequireObject(json, "an ad unit");
    ReadIfPresent(json, "Name", unit.Name);
    ReadIfPresent(json, "AndroidAdUnitId", unit.AndroidAdUnitId);
    ReadIfPresent(json, "IosAdUnitId", unit.IosAdUnitId);
}

void from_json(const nlohmann::json& json, AdSettings& settings) {
    RequireObject(json, "the ad settings");
    ReadIfPresent(json, "AdEnabled", settings.AdEnabled);
    ReadIfPresent(json, "ShowDetailsLog", settings.ShowDetailsLog);
    ReadIfPresent(json, "AdUnits", settings.AdUnits);
}

void from_json(const nlohmann::json& json, AdTestDeviceIds& ids) {
    RequireObject(json, "the test device list");
    ReadIfPresent(json, "deviceIds", ids.deviceIds);
}

}  // namespace OrvoAdmob
