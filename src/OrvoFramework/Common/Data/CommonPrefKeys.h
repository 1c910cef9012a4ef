#pragma once

namespace OrvoFramework {

// Keys of the stored preferences the framework itself writes.
struct CommonPrefKeys {
    static constexpr const char* AppOpenCount = "appOpenCount";
    static constexpr const char* SoundEnabled = "sound_enabled";
};

}  // namespace OrvoFramework
