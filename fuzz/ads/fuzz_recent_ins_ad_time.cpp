// The stored time of the last interstitial ("recent_ins_ad_time") as any text a damaged or edited
// preferences file may hold: the elapsed time is always a finite number, damaged text reads as the
// default (so the cap lets the next ad through), and what the manager writes reads back exactly.
#include <cmath>
#include <cstdint>
#include <string>

#include "OrvoAdmob/Scripts/Components/AdsManager.h"
#include "Platform/Clock/DateTime.h"
#include "Platform/Log/Log.h"
#include "Platform/Runtime/LocalClock.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Storage/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Platform::Log::SetStandardErrorEnabled(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    Platform::Runtime runtime;
    Platform::PlayerPrefs::SetString("recent_ins_ad_time", text);
    const double minutes = OrvoAdmob::AdsManager::LatestInsAdDurationMins();
    if (!std::isfinite(minutes)) __builtin_trap();
    const bool readable = Platform::DateTime::ParseExact(text, "yyyyMMdd_HH:mm:ss").has_value();
    const auto fallback = *Platform::DateTime::ParseExact("20231123_00:00:00", "yyyyMMdd_HH:mm:ss");
    if (!readable && minutes != Platform::LocalClock::Now().MinutesSince(fallback)) __builtin_trap();

    OrvoAdmob::AdsManager::SaveRecentInsAdTime();
    if (OrvoAdmob::AdsManager::LatestInsAdDurationMins() < 0.0) __builtin_trap();
    const auto written = Platform::PlayerPrefs::GetString("recent_ins_ad_time");
    const auto back = Platform::DateTime::ParseExact(written, "yyyyMMdd_HH:mm:ss");
    if (!back || back->Format("yyyyMMdd_HH:mm:ss") != written) __builtin_trap();
    return 0;
}
