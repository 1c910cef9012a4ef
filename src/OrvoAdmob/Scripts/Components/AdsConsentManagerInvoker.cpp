#include "OrvoAdmob/Scripts/Components/AdsConsentManagerInvoker.h"

#include "OrvoAdmob/Scripts/Components/AdsConsentManager.h"
#include "Platform/Services/Consent/ConsentInformation.h"

namespace OrvoAdmob {

void AdsConsentManagerInvoker::ShowPrivacyOptions() {
    AdsConsentManager::OpenPrivacyOptions();
}

void AdsConsentManagerInvoker::ResetConsentInfo() {
    Platform::Consent::ConsentInformation::Reset();
}

}  // namespace OrvoAdmob
