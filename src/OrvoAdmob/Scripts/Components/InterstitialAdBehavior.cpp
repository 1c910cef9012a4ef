#include "OrvoAdmob/Scripts/Components/InterstitialAdBehavior.h"

#include <fmt/format.h>

#include "Platform/Core/GameObject.h"
#include "Platform/Log/Log.h"

namespace OrvoAdmob {

using Platform::Ads::AdError;
using Platform::Ads::AdValue;
using Platform::Ads::InterstitialAd;

Platform::TemplateObject InterstitialAdBehavior::Template() {
    return {"InterstitialAdBehavior",
            [](Platform::GameObject& object) { object.AddComponent<InterstitialAdBehavior>(); }};
}

namespace {

constexpr FullScreenAdStatusLines StatusLines{
    .loadRequested = "",
    .paid =
        [](const AdValue& value) {
            return fmt::format("Interstitial ad received a paid event. (currency: {}, value: {}",
                               value.CurrencyCode, value.Value);
        },
    .impressionRecorded = "Interstitial ad recorded an impression.",
    .clicked = "Interstitial ad recorded a click.",
    .opened = "Interstitial ad opening.",
    .closed = "Interstitial ad closed.",
    .failedToShow =
        [](const AdError& error) {
            return "Interstitial ad failed to show with error: " + error.GetMessage();
        },
};

}  // namespace

InterstitialAdBehavior::InterstitialAdBehavior() : FullScreenAdBehavior(interstitialAd, StatusLines) {}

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
    Hold(std::move(ad));
}

void InterstitialAdBehavior::Show() {
    if (CanShowAd()) {
        interstitialAd->Show();
        return;
    }
    Platform::Log::Error("interstitialAd is not ready yet.");
    OnAdClosedEvent.Invoke();
}

}  // namespace OrvoAdmob
