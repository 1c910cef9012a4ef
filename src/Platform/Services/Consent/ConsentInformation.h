#pragma once

#include <functional>
#include <optional>

#include "Platform/Services/Consent/ConsentRequestParameters.h"
#include "Platform/Services/Consent/ConsentStatus.h"
#include "Platform/Services/Consent/FormError.h"
#include "Platform/Services/Consent/PrivacyOptionsRequirementStatus.h"

namespace Platform::Consent {

// The consent SDK's information: updated once per start-up, then asked whether ads may be
// requested. Acts on the current runtime's ConsentService; the state is kept in the stored
// preferences, so a returning user's answer holds.
class ConsentInformation {
  public:
    // The answer comes on the frame loop: none on success, or the error.
    static void Update(const ConsentRequestParameters& parameters,
                       std::function<void(std::optional<FormError>)> onComplete);
    static Platform::Consent::ConsentStatus ConsentStatus();
    // True when consent is not required where the user is, or the user consented.
    static bool CanRequestAds();
    static Platform::Consent::PrivacyOptionsRequirementStatus PrivacyOptionsRequirementStatus();
    // Clears the stored consent: the next update starts afresh.
    static void Reset();
};

}  // namespace Platform::Consent
