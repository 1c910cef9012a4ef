#pragma once

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace OrvoAdmob {

// One placement: the name callers use and the ad network's unit id on each platform.
struct AdUnit {
    std::string Name;
    std::string AndroidAdUnitId;
    std::string IosAdUnitId;

    AdUnit() = default;
    AdUnit(std::string androidAdUnitId, std::string iosAdUnitId,
           std::optional<std::string> name = std::nullopt)
        : Name(std::move(name).value_or("")),
          AndroidAdUnitId(std::move(androidAdUnitId)),
          IosAdUnitId(std::move(iosAdUnitId)) {}

    static AdUnit Create(std::string androidId, std::string iosId) {
        return AdUnit(std::move(androidId), std::move(iosId));
    }

    bool operator==(const AdUnit&) const = default;
};

// {"Name": "InsGame", "AndroidAdUnitId": "...", "IosAdUnitId": "..."}; a missing id reads as empty.
void from_json(const nlohmann::json& json, AdUnit& unit);

}  // namespace OrvoAdmob
