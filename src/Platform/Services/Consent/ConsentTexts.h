#pragma once

#include <string>
#include <string_view>

namespace Platform::Consent {

// The consent forms' wording in the app's language: English, or Chinese in simplified or
// traditional characters as the app writes it. Bodies carry their own line breaks, sized for a
// phone's form.
struct ConsentTexts {
    std::string consentTitle;
    std::string consentBody;
    std::string optionsTitle;
    std::string optionsBody;
    std::string consent;
    std::string doNotConsent;
    std::string manageOptions;
    std::string back;
    std::string currentGranted;
    std::string currentRefused;
    std::string currentNone;

    static ConsentTexts For(std::string_view languageCode);
    // The current runtime's language.
    static ConsentTexts Current();
};

}  // namespace Platform::Consent
