#include "Platform/Services/Consent/ConsentForm.h"

#include <utility>

#include "Platform/Services/Consent/ConsentService.h"

namespace Platform::Consent {

void ConsentForm::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> onComplete) {
    ConsentService::Current().LoadAndShowConsentFormIfRequired(std::move(onComplete));
}

void ConsentForm::ShowPrivacyOptionsForm(std::function<void(std::optional<FormError>)> onComplete) {
    ConsentService::Current().ShowPrivacyOptionsForm(std::move(onComplete));
}

}  // namespace Platform::Consent
