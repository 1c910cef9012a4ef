#include "Platform/Services/Ads/AdSimulatorSettings.h"

#include <array>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace Platform::Ads {

namespace {

constexpr std::array<std::pair<std::string_view, AdSimulatorSettings::Fill>, 4> FillNames{{
    {"fill", AdSimulatorSettings::Fill::Fill},
    {"nofill", AdSimulatorSettings::Fill::NoFill},
    {"error", AdSimulatorSettings::Fill::Error},
    {"slow", AdSimulatorSettings::Fill::Slow},
}};

std::optional<AdSimulatorSettings::Fill> FillNamed(std::string_view name) {
    for (const auto& [word, fill] : FillNames) {
        if (word == name) return fill;
    }
    return std::nullopt;
}

template <class T>
void ReadIfPresent(const nlohmann::json& json, const char* key, T& field) {
    if (auto found = json.find(key); found != json.end()) field = found->get<T>();
}

}  // namespace

bool AdSimulatorSettings::IsMode(std::string_view mode) {
    return FillNamed(mode).has_value() || mode == "showerror" || mode == "initerror";
}

bool AdSimulatorSettings::ApplyMode(std::string_view mode) {
    if (auto named = FillNamed(mode)) {
        fill = *named;
        return true;
    }
    if (mode == "showerror") {
        showFails = true;
        return true;
    }
    if (mode == "initerror") {
        initializationFails = true;
        return true;
    }
    return false;
}

void from_json(const nlohmann::json& json, AdSimulatorSettings& settings) {
    if (!json.is_object()) throw std::invalid_argument("the ad network settings are not an object");
    if (auto found = json.find("fill"); found != json.end()) {
        const auto fill = FillNamed(found->get<std::string>());
        if (!fill) throw std::invalid_argument("unknown fill mode " + found->get<std::string>());
        settings.fill = *fill;
    }
    ReadIfPresent(json, "loadLatencySeconds", settings.loadLatencySeconds);
    ReadIfPresent(json, "slowLatencySeconds", settings.slowLatencySeconds);
    ReadIfPresent(json, "initializationLatencySeconds", settings.initializationLatencySeconds);
    ReadIfPresent(json, "initializationFails", settings.initializationFails);
    ReadIfPresent(json, "showFails", settings.showFails);
    ReadIfPresent(json, "closeCountdownSeconds", settings.closeCountdownSeconds);
    ReadIfPresent(json, "rewardCountdownSeconds", settings.rewardCountdownSeconds);
    ReadIfPresent(json, "rewardType", settings.rewardType);
    ReadIfPresent(json, "rewardAmount", settings.rewardAmount);
    ReadIfPresent(json, "paidValueMicros", settings.paidValueMicros);
    ReadIfPresent(json, "currencyCode", settings.currencyCode);
    for (double seconds :
         {settings.loadLatencySeconds, settings.slowLatencySeconds, settings.initializationLatencySeconds,
          settings.closeCountdownSeconds, settings.rewardCountdownSeconds}) {
        // NaN fails both comparisons, so it is refused too.
        if (!(seconds >= 0.0 && seconds <= 3600.0))
            throw std::invalid_argument("a latency or count-down outside 0 to 3600 seconds");
    }
}

}  // namespace Platform::Ads
