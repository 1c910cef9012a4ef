#pragma once

#include <optional>

#include "Platform/Services/Consent/ConsentDebugSettings.h"

namespace Platform::Consent {

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    std::optional<Platform::Consent::ConsentDebugSettings> ConsentDebugSettings;
};

}  // namespace Platform::Consent
