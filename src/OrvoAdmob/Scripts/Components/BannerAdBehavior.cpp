#include "OrvoAdmob/Scripts/Components/BannerAdBehavior.h"

#include <fmt/format.h>

#include "Platform/Core/GameObject.h"

namespace OrvoAdmob {

using Platform::Ads::AdError;
using Platform::Ads::AdValue;

Platform::TemplateObject BannerAdBehavior::Template() {
    return {"BannerAdBehavior",
            [](Platform::GameObject& object) { object.AddComponent<BannerAdBehavior>(); }};
}

Platform::Ads::AdSize BannerAdBehavior::GetBannerAdSize(::OrvoAdmob::BannerAdSize size) {
    if (size != ::OrvoAdmob::BannerAdSize::ADAPTIVE_BANNER) return Platform::Ads::AdSize::Banner();
    return Platform::Ads::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(
        Platform::Ads::AdSize::FullWidth);
}

Platform::Ads::AdPosition BannerAdBehavior::GetBannerAdPosition(::OrvoAdmob::BannerPosition position) {
    return position == ::OrvoAdmob::BannerPosition::BOTTOM ? Platform::Ads::AdPosition::Bottom
                                                           : Platform::Ads::AdPosition::Top;
}

void BannerAdBehavior::Load() {
    const std::string adUnitId = CurrentAdUnitId();
    if (bannerView) Destroy();
    bannerView = std::make_shared<Platform::Ads::BannerView>(adUnitId, GetBannerAdSize(bannerSize),
                                                             GetBannerAdPosition(bannerPosition));
    ListenToAdEvents();
    bannerView->LoadAd(CreateAdRequest());
}

void BannerAdBehavior::Destroy() {
    if (!bannerView) return;
    PrintStatus("Destroy");
    bannerView->Destroy();
    bannerView.reset();
}

void BannerAdBehavior::OnDestroy() {
    // A holder removed with its scene takes its banner off the screen too.
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

void BannerAdBehavior::ListenToAdEvents() {
    auto& view = *bannerView;
    view.OnBannerAdLoaded.AddListener(*this, [this] {
        CheckMainThread("loaded");
        PrintStatus("Banner ad loaded.");
    });
    view.OnBannerAdLoadFailed.AddListener(*this, [this](const AdError& error) {
        CheckMainThread("load failed");
        PrintStatus("Banner ad failed to load with error: " + error.GetMessage());
    });
    view.OnAdPaid.AddListener(*this, [this](AdValue value) {
        CheckMainThread("paid");
        PrintStatus(fmt::format("Banner ad received a paid event. (currency: {}, value: {}",
                                value.CurrencyCode, value.Value));
    });
    view.OnAdImpressionRecorded.AddListener(*this, [this] {
        CheckMainThread("impression");
        PrintStatus("Banner view recorded an impression.");
    });
    view.OnAdClicked.AddListener(*this, [this] {
        CheckMainThread("clicked");
        PrintStatus("Banner view was clicked.");
    });
    view.OnAdFullScreenContentOpened.AddListener(*this, [this] {
        CheckMainThread("opened");
        PrintStatus("Banner ad opening.");
    });
    view.OnAdFullScreenContentClosed.AddListener(*this, [this] {
        CheckMainThread("closed");
        PrintStatus("Banner ad closed.");
    });
}

}  // namespace OrvoAdmob
