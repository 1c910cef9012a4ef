#include "OrvoAdmob/Scripts/Components/InterstitialAdBehavior.h"

#include <fmt/format.h>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Handle.h"
#include "Platform/Log/Log.h"

namespace OrvoAdmob {

using Platform::Ads::AdError;
using Platform::Ads::AdValue;
using Platform::Ads::InterstitialAd;

Platform::TemplateObject InterstitialAdBehavior::Template() {
    return {"InterstitialAdBehavior",
            [](Platform::GameObject& object) { object.AddComponent<InterstitialAdBehavior>(); }};
}

void InterstitialAdBehavior::Load() {
    const std::string adUnitId = CurrentAdUnitId();
    if (interstitialAd) Destroy();
    // Only the latest request's answer is kept: an older one arriving late is dropped.
    const int generation = ++loadGeneration;
    Platform::Handle<InterstitialAdBehavior> self = *this;
    InterstitialAd::Load(
        adUnitId, CreateAdRequest(),
        [self, generation](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
            if (!self || generation != self->loadGeneration) {
                if (ad) ad->Destroy();
                return;
            }
            self->OnLoaded(std::move(ad), std::move(error));
        });
}

void InterstitialAdBehavior::OnLoaded(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
    CheckMainThread("load");
    if (error) {
        PrintStatus("Interstitial ad failed to load an ad with error : " + error->FullDescription());
        return;
    }
    if (!ad) {
        PrintStatus("Interstitial ad failed to load.");
        return;
    }
    PrintStatus("Interstitial ad loaded.");
    interstitialAd = std::move(ad);
    ListenToAdEvents();
}

void InterstitialAdBehavior::Show() {
    if (CanShowAd()) {
        interstitialAd->Show();
        return;
    }
    Platform::Log::Error("interstitialAd is not ready yet.");
    OnAdClosedEvent.Invoke();
}

void InterstitialAdBehavior::Destroy() {
    if (!interstitialAd) return;
    PrintStatus("Destroy");
    interstitialAd->Destroy();
    interstitialAd.reset();
}

void InterstitialAdBehavior::OnDestroy() {
    ++loadGeneration;
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}

void InterstitialAdBehavior::ListenToAdEvents() {
    auto& ad = *interstitialAd;
    ad.OnAdPaid.AddListener(*this, [this](AdValue value) {
        CheckMainThread("paid");
        PrintStatus(fmt::format("Interstitial ad received a paid event. (currency: {}, value: {}",
                                value.CurrencyCode, value.Value));
    });
    ad.OnAdImpressionRecorded.AddListener(*this, [this] {
        CheckMainThread("impression");
        PrintStatus("Interstitial ad recorded an impression.");
    });
    ad.OnAdClicked.AddListener(*this, [this] {
        CheckMainThread("clicked");
        PrintStatus("Interstitial ad recorded a click.");
    });
    ad.OnAdFullScreenContentOpened.AddListener(*this, [this] {
        CheckMainThread("opened");
        PrintStatus("Interstitial ad opening.");
    });
    ad.OnAdFullScreenContentClosed.AddListener(*this, [this] {
        CheckMainThread("closed");
        PrintStatus("Interstitial ad closed.");
        OnAdClosedEvent.Invoke();
    });
    ad.OnAdFullScreenContentFailed.AddListener(*this, [this](const AdError& error) {
        CheckMainThread("failed to show");
        PrintStatus("Interstitial ad failed to show with error: " + error.GetMessage());
        OnAdClosedEvent.Invoke();
    });
}

}  // namespace OrvoAdmob
