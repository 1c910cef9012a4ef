#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Services/Consent/ConsentRequestParameters.h"

namespace OrvoAdmob {

// The consent step: updates the consent information at start-up, presents the consent form only
// when the consent SDK says one is required, answers whether ads may be requested, and lets a
// settings screen reopen the privacy options or clear the stored consent.
class AdsConsentManager {
  public:
    static constexpr std::string_view LOG_TAG = "AdsConsentManager";

    static bool CanRequestAds();
    // onComplete receives the error text, or none on success. It must be given
    // (std::invalid_argument otherwise).
    static void GatherConsent(std::function<void(std::optional<std::string>)> onComplete);
    // Whether the user must be offered a way to change the choice (a region that requires consent):
    // a settings screen shows its privacy-options entry only then.
    static bool PrivacyOptionsRequired();
    static void OpenPrivacyOptions();
    // The phone's back button while a consent form is on screen: the form takes it (the options
    // page goes back, the consent page waits for its choice) and true is returned; false when no
    // form is shown.
    static bool HandleBackButton();
    static void ResetConsentInformation();

    // What GatherConsent sends: not under the age of consent; the test devices, with the European
    // Economic Area as debug geography in debug builds and no debug geography in release builds.
    static Platform::Consent::ConsentRequestParameters BuildRequestParameters(
        std::vector<std::string> testDeviceIds);

  private:
    static void ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> onComplete);
    static void LogInfo(std::string_view infoMsg);
};

}  // namespace OrvoAdmob
