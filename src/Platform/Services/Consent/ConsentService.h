#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Services/Consent/ConsentFormView.h"
#include "Platform/Services/Consent/ConsentRequestParameters.h"
#include "Platform/Services/Consent/ConsentSimulatorSettings.h"
#include "Platform/Services/Consent/ConsentStatus.h"
#include "Platform/Services/Consent/FormError.h"
#include "Platform/Services/Consent/PrivacyOptionsRequirementStatus.h"

namespace Platform::Consent {

// The consent service of one runtime, behind ConsentInformation and ConsentForm: the user's choice
// and status kept in the stored preferences (so they hold across runs), the region answer, and the
// forms on screen. Answers arrive on the frame loop after a short latency of real time.
class ConsentService : public Component {
  public:
    using Completion = std::function<void(std::optional<FormError>)>;

    // Stored preference keys.
    static constexpr const char* StatusKey = "consent_sdk_status";
    static constexpr const char* ChoiceKey = "consent_sdk_choice";
    static constexpr const char* RegionKey = "consent_sdk_region_requires";

    static ConsentService& Current();

    ConsentSimulatorSettings& Settings() { return settings; }
    // What the latest update was asked with (tests check the debug settings).
    const std::optional<ConsentRequestParameters>& LastRequest() const { return lastRequest; }

    void RequestUpdate(const ConsentRequestParameters& parameters, Completion onComplete);
    ConsentStatus Status() const;
    bool CanRequestAds() const;
    PrivacyOptionsRequirementStatus PrivacyOptionsStatus() const;
    // The user's choice on the form: true consent, false refusal, none not asked yet.
    std::optional<bool> Choice() const;
    void Reset();

    void LoadAndShowConsentFormIfRequired(Completion onComplete);
    void ShowPrivacyOptionsForm(Completion onComplete);
    // The form on screen, if any.
    ConsentFormView* Form() const { return form.Get(); }

  protected:
    void Update() override;

  private:
    struct Answer {
        double due;
        std::function<void()> run;
    };

    void Later(std::function<void()> run);
    void ShowForm(ConsentFormView::Page page, Completion onComplete);
    void CloseForm(const Completion& onComplete);
    void Remember(bool granted);

    ConsentSimulatorSettings settings;
    std::optional<ConsentRequestParameters> lastRequest;
    std::vector<Answer> answers;
    Handle<ConsentFormView> form;
};

}  // namespace Platform::Consent
