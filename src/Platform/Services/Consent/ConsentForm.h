#pragma once

#include <functional>
#include <optional>

#include "Platform/Services/Consent/FormError.h"

namespace Platform::Consent {

// The consent SDK's forms, shown as popups of the platform's UI above everything.
class ConsentForm {
  public:
    // Presents the consent form when the status is Required; the callback runs once it is
    // dismissed (or at once, next frame, when no form is needed).
    static void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> onComplete);
    // Presents the privacy-options form; an error when the user's region does not require one.
    static void ShowPrivacyOptionsForm(std::function<void(std::optional<FormError>)> onComplete);
};

}  // namespace Platform::Consent
