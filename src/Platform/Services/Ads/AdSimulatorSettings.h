#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Platform::Ads {

// How the in-process test network answers, so that every path of the app's ad code can be driven
// on purpose: the packaged settings asset "AdNetworkSimulator", then the host's command line
// (--ads MODE), then whatever a test sets.
struct AdSimulatorSettings {
    enum class Fill { Fill, NoFill, Error, Slow };

    Fill fill = Fill::Fill;
    double loadLatencySeconds = 0.5;  // real time from a load request to its answer
    double slowLatencySeconds = 8.0;  // the same in Slow mode
    double initializationLatencySeconds = 0.1;
    bool initializationFails = false;      // Initialize answers without a status
    bool showFails = false;                // full-screen ads fail to present
    double closeCountdownSeconds = 3.0;    // real time until a full-screen ad can be closed
    double rewardCountdownSeconds = 10.0;  // real time a rewarded ad must be watched
    std::string rewardType = "coins";
    double rewardAmount = 10.0;
    int64_t paidValueMicros = 1250;
    std::string currencyCode = "USD";

    double LoadLatency() const { return fill == Fill::Slow ? slowLatencySeconds : loadLatencySeconds; }

    // One mode word: fill, nofill, error, slow (loads), showerror (presentation), initerror
    // (initialisation). False for any other word; nothing changes then.
    bool ApplyMode(std::string_view mode);
    static bool IsMode(std::string_view mode);
};

// Reads the settings asset; unknown fields are ignored, a field of the wrong type or an unknown fill
// name throws (the resource loader reports it).
void from_json(const nlohmann::json& json, AdSimulatorSettings& settings);

}  // namespace Platform::Ads
