#include "OrvoAdmob/Scripts/Components/AdsConsentManager.h"

#include <stdexcept>
#include <utility>

#include "OrvoAdmob/Scripts/Data/AdTestDeviceIds.h"
#include "Platform/Application/Application.h"
#include "Platform/Log/Log.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Services/Consent/ConsentForm.h"
#include "Platform/Services/Consent/ConsentInformation.h"
#include "Platform/Services/Consent/ConsentService.h"

namespace OrvoAdmob {

using Platform::Consent::ConsentForm;
using Platform::Consent::ConsentInformation;
using Platform::Consent::FormError;

namespace {

constexpr std::string_view AdTestDeviceIdsPath = "AdTestDeviceIds";

std::optional<std::string> MessageOf(const std::optional<FormError>& error) {
    if (!error) return std::nullopt;
    return error->Message;
}

std::vector<std::string> LoadTestDeviceIds() {
    auto ids = Platform::Resources::LoadSettings<AdTestDeviceIds>(AdTestDeviceIdsPath);
    return ids ? ids->TestDeviceIds() : std::vector<std::string>{};
}

}  // namespace

bool AdsConsentManager::CanRequestAds() {
    return ConsentInformation::CanRequestAds();
}

Platform::Consent::ConsentRequestParameters AdsConsentManager::BuildRequestParameters(
    std::vector<std::string> testDeviceIds) {
    Platform::Consent::ConsentDebugSettings debug;
    debug.TestDeviceHashedIds = std::move(testDeviceIds);
    debug.DebugGeography = Platform::Application::isDebugBuild()
                               ? Platform::Consent::DebugGeography::EEA
                               : Platform::Consent::DebugGeography::Disabled;
    Platform::Consent::ConsentRequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = false;
    parameters.ConsentDebugSettings = std::move(debug);
    return parameters;
}

void AdsConsentManager::GatherConsent(std::function<void(std::optional<std::string>)> onComplete) {
    if (!onComplete)
        throw std::invalid_argument("AdsConsentManager::GatherConsent needs a completion callback");
    LogInfo("GatherConsent");
    const auto parameters = BuildRequestParameters(LoadTestDeviceIds());
    ConsentInformation::Update(parameters, [onComplete =
                                                std::move(onComplete)](std::optional<FormError> updateError) {
        if (updateError) {
            onComplete(updateError->Message);
            return;
        }
        if (ConsentInformation::CanRequestAds()) {
            onComplete(std::nullopt);
            return;
        }
        ConsentForm::LoadAndShowConsentFormIfRequired(
            [onComplete](const std::optional<FormError>& formError) { onComplete(MessageOf(formError)); });
    });
}

bool AdsConsentManager::PrivacyOptionsRequired() {
    return ConsentInformation::PrivacyOptionsRequirementStatus() ==
           Platform::Consent::PrivacyOptionsRequirementStatus::Required;
}

void AdsConsentManager::OpenPrivacyOptions() {
    Platform::Log::Info("Showing privacy options form.");
    ShowPrivacyOptionsForm([](std::optional<std::string> error) {
        if (error) {
            Platform::Log::Error("Failed to show consent privacy form with error: " + *error);
        } else {
            Platform::Log::Info("Privacy form opened successfully.");
        }
    });
}

void AdsConsentManager::ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> onComplete) {
    ConsentForm::ShowPrivacyOptionsForm(
        [onComplete = std::move(onComplete)](const std::optional<FormError>& error) {
            onComplete(MessageOf(error));
        });
}

bool AdsConsentManager::HandleBackButton() {
    Platform::Consent::ConsentFormView* form = Platform::Consent::ConsentService::Current().Form();
    if (form == nullptr) return false;
    form->Back();
    return true;
}

void AdsConsentManager::ResetConsentInformation() {
    ConsentInformation::Reset();
}

void AdsConsentManager::LogInfo(std::string_view infoMsg) {
    Platform::Log::Info(std::string(LOG_TAG) + ": " + std::string(infoMsg));
}

}  // namespace OrvoAdmob
