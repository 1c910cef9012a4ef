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

namespace {

constexpr FullScreenAdStatusLines StatusLines{
    .loadRequested = "Load ad",
    .paid =
        [](const AdValue& value) {
            return fmt::format("Rewarded ad paid {} {}.", value.Value, value.CurrencyCode);
        },
    .impressionRecorded = "Rewarded ad recorded an impression.",
    .clicked = "Rewarded ad was clicked.",
    .opened = "Rewarded ad full screen content opened.",
    .closed = "Rewarded ad full screen content closed.",
    .failedToShow =
        [](const AdError& error) {
            return "Rewarded ad failed to open full screen content with error : " + error.FullDescription();
        },
};

}  // namespace

RewardedAdBehavior::RewardedAdBehavior() : FullScreenAdBehavior(rewardedAd, StatusLines) {}

void RewardedAdBehavior::OnLoaded(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
    CheckMainThread("load");
    if (!ad || error) {
        Platform::Log::Error("Rewarded ad failed to load an ad with error : " +
                             (error ? error->FullDescription() : std::string()));
        return;
    }
    Platform::Log::Info("Rewarded ad loaded.");
    Hold(std::move(ad));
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

}  // namespace OrvoAdmob
