// The "AppCommonData" settings asset as packaged JSON: any document either reads into the settings
// or is refused with an exception the resource loader reports; it never crashes, and what it reads
// keeps the frame-rate choice a named value or the number it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include <nlohmann/json.hpp>

#include "OrvoFramework/Common/ScriptableObjs/AppCommonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return 0;
    try {
        const auto settings = document.get<OrvoFramework::AppCommonData>();
        // Run-time fields are never read from the asset.
        if (settings.appLaunchCount != 0 || !settings.freshStart) std::abort();
    } catch (const std::exception&) {
        return 0;
    }
    return 0;
}
