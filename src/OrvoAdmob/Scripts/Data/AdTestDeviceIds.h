#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace OrvoAdmob {

// The settings asset "AdTestDeviceIds": devices that get test ads.
struct AdTestDeviceIds {
    std::vector<std::string> deviceIds;

    std::vector<std::string> TestDeviceIds() const { return deviceIds; }
};

void from_json(const nlohmann::json& json, AdTestDeviceIds& ids);

}  // namespace OrvoAdmob
