#include <nlohmann/json.hpp>

#include "App/Data/AppState.h"

namespace App::Data {

// The authored screen state ("AppState"): whether the loading cover shows, for how long, and the
// screen the scene opens on. A field of the wrong type throws nlohmann's type_error, which the
// settings loader reports as an invalid asset; a number of seconds that is not finite or below 0,
// or an unknown screen, falls back to the default.
void from_json(const nlohmann::json& json, AppState& state) {
    state.virtualPreloadingEnabled = json.value("virtualPreloadingEnabled", state.virtualPreloadingEnabled);
    const double seconds = json.value("virtualPreloadSecs", static_cast<double>(state.virtualPreloadSecs));
    if (seconds >= 0.0 && seconds <= 600.0) state.virtualPreloadSecs = static_cast<float>(seconds);
    // Read only as a whole number: a fraction or a number beyond 64 bits would not convert safely.
    if (const auto found = json.find("InitialScreen"); found != json.end()) {
        const bool whole = found->is_number_integer();
        const std::int64_t screen = whole ? found->get<std::int64_t>() : -1;
        state.InitialScreen = screen >= 0 && screen <= 2 ? static_cast<ScreenEnum>(screen) : ScreenEnum::Menu;
    }
    state.CurrentScreen = state.InitialScreen;
}

}  // namespace App::Data
