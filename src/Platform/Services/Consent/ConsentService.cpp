#include "Platform/Services/Consent/ConsentService.h"

#include <memory>
#include <utility>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Runtime/Runtime.h"

namespace Platform::Consent {

namespace {

PreferenceStore& Store() {
    return Runtime::Current().Prefs();
}

bool RegionRequiresConsent(const ConsentRequestParameters& parameters,
                           const ConsentSimulatorSettings& settings) {
    if (parameters.ConsentDebugSettings) {
        switch (parameters.ConsentDebugSettings->DebugGeography) {
            case DebugGeography::EEA:
                return true;
            case DebugGeography::NotEEA:
                return false;
            case DebugGeography::Disabled:
                break;
        }
    }
    return settings.insideConsentRegion;
}

}  // namespace

ConsentService& ConsentService::Current() {
    Runtime& runtime = Runtime::Current();
    if (auto* existing = runtime.Scene().FindFirstObjectOfType<ConsentService>()) return *existing;
    auto& object = runtime.Scene().CreateObject("ConsentService");
    runtime.Scene().KeepAcrossLoads(object);
    return object.AddComponent<ConsentService>();
}

void ConsentService::Later(std::function<void()> run) {
    answers.push_back(
        Answer{Runtime::Current().Clock().RealTime() + settings.answerLatencySeconds, std::move(run)});
}

void ConsentService::Update() {
    Runtime& runtime = Runtime::Current();
    const double now = runtime.Clock().RealTime();
    // Each answer's latency ends at its due time: the frame loop wakes for it.
    for (const Answer& answer : answers)
        runtime.RequestFrameAfter(answer.due - now);
    std::vector<Answer> due;
    std::erase_if(answers, [&](Answer& answer) {
        if (answer.due > now) return false;
        due.push_back(std::move(answer));
        return true;
    });
    // An answer may ask for another; that one waits for its own latency.
    for (auto& answer : due)
        answer.run();
}

void ConsentService::RequestUpdate(const ConsentRequestParameters& parameters, Completion onComplete) {
    lastRequest = parameters;
    const bool fails = settings.updateFails;
    const bool inRegion = RegionRequiresConsent(parameters, settings);
    Later([this, fails, inRegion, onComplete = std::move(onComplete)] {
        if (fails) {
            if (onComplete)
                onComplete(
                    FormError{1, "No network connection: the consent information could not be updated."});
            return;
        }
        PreferenceStore& store = Store();
        store.SetInt(RegionKey, inRegion ? 1 : 0);
        ConsentStatus status = ConsentStatus::NotRequired;
        if (inRegion) status = Choice() ? ConsentStatus::Obtained : ConsentStatus::Required;
        store.SetInt(StatusKey, static_cast<int>(status));
        store.Save();
        if (onComplete) onComplete(std::nullopt);
    });
}

ConsentStatus ConsentService::Status() const {
    const int stored = Store().GetInt(StatusKey, static_cast<int>(ConsentStatus::Unknown));
    if (stored < 0 || stored > static_cast<int>(ConsentStatus::Obtained)) return ConsentStatus::Unknown;
    return static_cast<ConsentStatus>(stored);
}

std::optional<bool> ConsentService::Choice() const {
    if (!Store().HasKey(ChoiceKey)) return std::nullopt;
    return Store().GetInt(ChoiceKey, 0) == 1;
}

bool ConsentService::CanRequestAds() const {
    switch (Status()) {
        case ConsentStatus::NotRequired:
            return true;
        case ConsentStatus::Obtained:
            return Choice().value_or(false);
        case ConsentStatus::Unknown:
        case ConsentStatus::Required:
            return false;
    }
    return false;
}

PrivacyOptionsRequirementStatus ConsentService::PrivacyOptionsStatus() const {
    if (!Store().HasKey(RegionKey)) return PrivacyOptionsRequirementStatus::Unknown;
    return Store().GetInt(RegionKey, 0) == 1 ? PrivacyOptionsRequirementStatus::Required
                                             : PrivacyOptionsRequirementStatus::NotRequired;
}

void ConsentService::Reset() {
    PreferenceStore& store = Store();
    store.DeleteKey(StatusKey);
    store.DeleteKey(ChoiceKey);
    store.DeleteKey(RegionKey);
    store.Save();
}

void ConsentService::Remember(bool granted) {
    PreferenceStore& store = Store();
    store.SetInt(ChoiceKey, granted ? 1 : 0);
    store.SetInt(StatusKey, static_cast<int>(ConsentStatus::Obtained));
    store.Save();
}

void ConsentService::LoadAndShowConsentFormIfRequired(Completion onComplete) {
    if (Status() != ConsentStatus::Required) {
        Later([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete(std::nullopt);
        });
        return;
    }
    ShowForm(ConsentFormView::Page::Consent, std::move(onComplete));
}

void ConsentService::ShowPrivacyOptionsForm(Completion onComplete) {
    if (PrivacyOptionsStatus() != PrivacyOptionsRequirementStatus::Required) {
        Later([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete(FormError{2, "Privacy options are not required for this user."});
        });
        return;
    }
    ShowForm(ConsentFormView::Page::Options, std::move(onComplete));
}

void ConsentService::ShowForm(ConsentFormView::Page page, Completion onComplete) {
    if (form) {
        Later([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete(FormError{3, "A consent form is already on screen."});
        });
        return;
    }
    Scene& scene = Runtime::Current().Scene();
    auto& object = scene.CreateObject("ConsentForm");
    scene.KeepAcrossLoads(object);
    auto& view = ConsentFormView::Create(object, page, Choice());
    form = view;
    Handle<ConsentService> self = *this;
    // The form answers once, by a choice or by leaving the privacy options unchanged.
    auto completion = std::make_shared<Completion>(std::move(onComplete));
    view.onChoice = [self, completion](bool granted) {
        if (!self) return;
        self->Remember(granted);
        self->CloseForm(*completion);
    };
    view.onDismiss = [self, completion] {
        if (self) self->CloseForm(*completion);
    };
}

void ConsentService::CloseForm(const Completion& onComplete) {
    if (ConsentFormView* shown = form.Get()) shown->scene().Destroy(shown->gameObject());
    form.Reset();
    if (onComplete) onComplete(std::nullopt);
}

}  // namespace Platform::Consent
