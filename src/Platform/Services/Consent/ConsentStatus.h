#pragma once

namespace Platform::Consent {

// Where the user's advertising consent stands: not known yet, not needed where the user is, needed
// and not given yet, or given (either way) on the consent form.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

const char* ToString(ConsentStatus status);

}  // namespace Platform::Consent
