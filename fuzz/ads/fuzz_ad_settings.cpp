// The ad settings asset, the test device list and the test network's settings from outside text:
// loading gives a whole asset or nothing (reported), never a crash, and the placement map keys every
// unit by its name.
#include <cstdint>
#include <string>

#include "OrvoAdmob/Scripts/Data/AdSettings.h"
#include "OrvoAdmob/Scripts/Data/AdTestDeviceIds.h"
#include "Platform/Log/Log.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Services/Ads/AdSimulatorSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Platform::Log::SetStandardErrorEnabled(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    Platform::Runtime runtime;
    auto& resources = runtime.Resources();
    resources.RegisterText("AdSettings", text);
    resources.RegisterText("AdTestDeviceIds", text);
    resources.RegisterText("AdNetworkSimulator", text);
    if (auto settings = resources.LoadSettings<OrvoAdmob::AdSettings>("AdSettings")) {
        const auto units = settings->BuildAdUnitsDic();
        if (units.size() > settings->AdUnits.size()) __builtin_trap();
        for (const auto& unit : settings->AdUnits) {
            if (units.find(unit.Name) == units.end()) __builtin_trap();
        }
    }
    if (auto ids = resources.LoadSettings<OrvoAdmob::AdTestDeviceIds>("AdTestDeviceIds")) {
        if (ids->TestDeviceIds() != ids->deviceIds) __builtin_trap();
    }
    if (auto simulator = resources.LoadSettings<Platform::Ads::AdSimulatorSettings>("AdNetworkSimulator")) {
        const double latency = simulator->LoadLatency();
        if (!(latency >= 0.0 && latency <= 3600.0)) __builtin_trap();
    }
    return 0;
}
