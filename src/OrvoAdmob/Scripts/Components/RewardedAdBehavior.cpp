#include "OrvoAdmob/Scripts/Components/RewardedAdBehavior.h"

#include <fmt/format.h>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Handle.h"
#include "Platform/Log/Log.h"

namespace OrvoAdmob {

using Platform::Ads::AdError;
using Platform::Ads::AdValue;
using Platform::Ads::Reward;
using Platform::Ads::RewardedAd;

Platform::TemplateObject RewardedAdBehavior::Template() {
    return {"RewardAdBehavior",
            [](Platform::GameObject& object) { object.AddComponent<RewardedAdBehavior>(); }};
}

void RewardedAdBehavior::Load() {
    const std::string adUnitId = CurrentAdUnitId();
    if (rewardedAd) Destroy();
    PrintStatus("Load ad");
    const int generation = ++loadGeneration;
    Platform::Handle<RewardedAdBehavior> self = *this;
    RewardedAd::Load(adUnitId, CreateAdRequest(),
                     [self, generation](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
                         if (!self || generation != self->loadGeneration) {
                             if (ad) ad->Destroy();
                             return;
                         }
                         self->OnLoaded(std::move(ad), std::move(error));
                     });
}

void RewardedAdBehavior::OnLoaded(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
    CheckMainThread("load");
    if (!ad || error) {
        Platform::Log::Error("Rewarded ad failed to load an ad with error : " +
                             (error ? error->FullDescription() : std::string()));
        return;
    }
    Platform::Log::Info("Rewarded ad loaded.");
    rewardedAd = std::move(ad);
    ListenToAdEvents();
}

void RewardedAdBehavior::Show() {
    if (!CanShowAd()) {
        // As the interstitial does: the caller waiting for the close is not left waiting.
        Platform::Log::Error("rewardedAd is not ready yet.");
        OnAdClosedEvent.Invoke();
        return;
    }
    Platform::Handle<RewardedAdBehavior> self = *this;
    rewardedAd->Show([self](Reward reward) {
        if (!self) return;
        self->CheckMainThread("reward");
        self->PrintStatus(
            fmt::format("Rewarded ad rewarded the user. Type: {}, amount: {}.", reward.Type, reward.Amount));
        self->OnUserEarnedReward.Invoke(reward);
    });
}

void RewardedAdBehavior::Destroy() {
    if (!rewardedAd) return;
    PrintStatus("Destroy");
    rewardedAd->Destroy();
    rewardedAd.reset();
}

void RewardedAdBehavior::OnDestroy() {
    ++loadGeneration;
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
}

void RewardedAdBehavior::ListenToAdEvents() {
    auto& ad = *rewardedAd;
    ad.OnAdPaid.AddListener(*this, [this](AdValue value) {
        CheckMainThread("paid");
        PrintStatus(fmt::format("Rewarded ad paid {} {}.", value.Value, value.CurrencyCode));
    });
    ad.OnAdImpressionRecorded.AddListener(*this, [this] {
        CheckMainThread("impression");
        PrintStatus("Rewarded ad recorded an impression.");
    });
    ad.OnAdClicked.AddListener(*this, [this] {
        CheckMainThread("clicked");
        PrintStatus("Rewarded ad was clicked.");
    });
    ad.OnAdFullScreenContentOpened.AddListener(*this, [this] {
        CheckMainThread("opened");
        PrintStatus("Rewarded ad full screen content opened.");
    });
    ad.OnAdFullScreenContentClosed.AddListener(*this, [this] {
        CheckMainThread("closed");
        PrintStatus("Rewarded ad full screen content closed.");
        OnAdClosedEvent.Invoke();
    });
    ad.OnAdFullScreenContentFailed.AddListener(*this, [this](const AdError& error) {
        CheckMainThread("failed to show");
        PrintStatus("Rewarded ad failed to open full screen content with error : " + error.FullDescription());
        OnAdClosedEvent.Invoke();
    });
}

}  // namespace OrvoAdmob
