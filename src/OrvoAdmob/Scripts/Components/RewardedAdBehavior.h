#pragma once

#include <memory>
#include <optional>

#include "OrvoAdmob/Scripts/Components/FullScreenAdBehavior.h"
#include "OrvoAdmob/Scripts/Components/UserEarnedRewardEvent.h"
#include "Platform/Resources/TemplateObject.h"
#include "Platform/Services/Ads/RewardedAd.h"

namespace OrvoAdmob {

// The rewarded placement: loads one rewarded ad, shows it once, raises OnUserEarnedReward when it has
// been watched to the end and OnAdClosedEvent when it closes, fails to show, or is asked to show
// before it is ready (so a caller waiting for the close always goes on).
class RewardedAdBehavior : public FullScreenAdBehavior<Platform::Ads::RewardedAd> {
  public:
    UserEarnedRewardEvent OnUserEarnedReward;
    std::shared_ptr<Platform::Ads::RewardedAd> rewardedAd;

    RewardedAdBehavior();

    // The holder template ("Prefabs/RewardAdBehavior").
    static Platform::TemplateObject Template();

    void Show() override;

  private:
    void OnLoaded(std::shared_ptr<Platform::Ads::RewardedAd> ad,
                  std::optional<Platform::Ads::AdError> error) override;
};

}  // namespace OrvoAdmob
