#pragma once

#include <nlohmann/json_fwd.hpp>

#include "App/Data/AppState.h"

namespace App::Data {

// Reads the "AppState" settings asset (see AppStateAsset.cpp).
void from_json(const nlohmann::json& json, AppState& state);

}  // namespace App::Data
