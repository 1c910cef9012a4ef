#include "App/ComponentsUI/Buttons/PrivacyOptionsEntry.h"

#include "OrvoAdmob/Scripts/Components/AdsConsentManager.h"

namespace App::UI {

void PrivacyOptionsEntry::Start() {
    Refresh();
}

void PrivacyOptionsEntry::Refresh() {
    if (entry) entry->SetActive(OrvoAdmob::AdsConsentManager::PrivacyOptionsRequired());
}

void PrivacyOptionsEntry::OnPressed() {
    OrvoAdmob::AdsConsentManager::OpenPrivacyOptions();
}

}  // namespace App::UI
