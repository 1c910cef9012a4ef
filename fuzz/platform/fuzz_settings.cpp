// Settings assets and translation tables from outside text: loading reports and gives nothing for
// anything malformed, and never crashes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Localization/LanguageTable.h"
#include "Platform/Log/Log.h"
#include "Platform/Resources/ResourceRegistry.h"
#include "Platform/Runtime/Runtime.h"

namespace {

struct AdUnit {
    std::string Name;
    std::string AndroidAdUnitId;
    std::string IosAdUnitId;
};

struct AdSettings {
    bool AdEnabled = true;
    bool ShowDetailsLog = false;
    std::vector<AdUnit> AdUnits;
};

void from_json(const nlohmann::json& json, AdUnit& unit) {
    unit.Name = json.at("Name").get<std::string>();
    unit.AndroidAdUnitId = json.value("AndroidAdUnitId", "");
    unit.IosAdUnitId = json.value("IosAdUnitId", "");
}

void from_json(const nlohmann::json& json, AdSettings& settings) {
    settings.AdEnabled = json.value("AdEnabled", true);
    settings.ShowDetailsLog = json.value("ShowDetailsLog", false);
    settings.AdUnits = json.value("AdUnits", std::vector<AdUnit>{});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Platform::Log::SetStandardErrorEnabled(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    Platform::Runtime runtime;
    runtime.Resources().RegisterText("AdSettings", text);
    auto settings = runtime.Resources().LoadSettings<AdSettings>("AdSettings");
    if (settings && runtime.Resources().LoadSettings<AdSettings>("AdSettings") != settings) __builtin_trap();
    (void)Platform::LanguageTable::Parse(text);
    return 0;
}
