#pragma once

#include <string>
#include <vector>

#include "Platform/Services/Consent/DebugGeography.h"

namespace Platform::Consent {

struct ConsentDebugSettings {
    Platform::Consent::DebugGeography DebugGeography = Platform::Consent::DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};

}  // namespace Platform::Consent
