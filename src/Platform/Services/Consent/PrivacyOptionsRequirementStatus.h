#pragma once

namespace Platform::Consent {

// Whether the app must offer a way back to the privacy options (users in a consent region).
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

}  // namespace Platform::Consent
