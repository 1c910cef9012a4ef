#include "Platform/Services/Consent/ConsentInformation.h"

#include <utility>

#include "Platform/Services/Consent/ConsentService.h"

namespace Platform::Consent {

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<FormError>)> onComplete) {
    ConsentService::Current().RequestUpdate(parameters, std::move(onComplete));
}

ConsentStatus ConsentInformation::ConsentStatus() {
    return ConsentService::Current().Status();
}

bool ConsentInformation::CanRequestAds() {
    return ConsentService::Current().CanRequestAds();
}

PrivacyOptionsRequirementStatus ConsentInformation::PrivacyOptionsRequirementStatus() {
    return ConsentService::Current().PrivacyOptionsStatus();
}

void ConsentInformation::Reset() {
    ConsentService::Current().Reset();
}

}  // namespace Platform::Consent
