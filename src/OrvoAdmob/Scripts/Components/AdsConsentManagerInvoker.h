#pragma once

#include "Platform/Core/Component.h"

namespace OrvoAdmob {

// Bound from the scene (a settings screen's buttons).
class AdsConsentManagerInvoker : public Platform::Component {
  public:
    void ShowPrivacyOptions();
    void ResetConsentInfo();
};

}  // namespace OrvoAdmob
