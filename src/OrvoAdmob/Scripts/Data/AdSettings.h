#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "OrvoAdmob/Scripts/Data/AdUnit.h"

namespace OrvoAdmob {

// The settings asset "AdSettings": whether ads are on, whether placements write their status lines,
// and the placements by name.
struct AdSettings {
    bool AdEnabled = true;
    bool ShowDetailsLog = false;
    std::vector<AdUnit> AdUnits;

    // One entry per unit, keyed by name. Names must be unique: a repeated name keeps its first unit.
    std::unordered_map<std::string, AdUnit> BuildAdUnitsDic() const;
};

// {"AdEnabled": true, "ShowDetailsLog": false, "AdUnits": [...]}; missing fields keep their defaults,
// a field of the wrong type throws (the resource loader reports it and gives no asset).
void from_json(const nlohmann::json& json, AdSettings& settings);

}  // namespace OrvoAdmob
