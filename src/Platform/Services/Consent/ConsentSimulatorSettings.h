#pragma once

namespace Platform::Consent {

// How the on-device consent service answers where a real one would ask a server: whether the user
// is in a region that requires consent (the desktop build's default: yes, so that a new user sees
// the form once), whether the update fails as without a network, and how long an answer takes.
struct ConsentSimulatorSettings {
    bool insideConsentRegion = true;
    bool updateFails = false;
    double answerLatencySeconds = 0.2;
};

}  // namespace Platform::Consent
