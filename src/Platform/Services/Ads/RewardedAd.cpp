#include "Platform/Services/Ads/RewardedAd.h"

#include <utility>

#include "Platform/Services/Ads/TestAdNetwork.h"

namespace Platform::Ads {

void RewardedAd::Show(std::function<void(Reward)> userRewardEarnedCallback) {
    Present(TestAdNetwork::Current().Settings().rewardCountdownSeconds, std::move(userRewardEarnedCallback));
}

Reward RewardedAd::GetRewardItem() const {
    const auto& settings = TestAdNetwork::Current().Settings();
    return Reward{settings.rewardType, settings.rewardAmount};
}

}  // namespace Platform::Ads
