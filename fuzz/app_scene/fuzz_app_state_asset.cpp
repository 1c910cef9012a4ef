// The "AppState" settings asset from any text: no crash, no undefined conversion, and a read value
// is always one the scene can use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "App/Scene/AppStateAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return 0;
    App::Data::AppState state;
    try {
        from_json(json, state);
    } catch (const nlohmann::json::exception&) {
        return 0;  // the settings loader reports the asset as invalid
    }
    const int screen = static_cast<int>(state.InitialScreen);
    if (screen < 0 || screen > 2 || !(state.virtualPreloadSecs >= 0.0f && state.virtualPreloadSecs <= 600.0f)) {
        std::abort();
    }
    return 0;
}
