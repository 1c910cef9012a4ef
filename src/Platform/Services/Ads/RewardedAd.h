#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Services/Ads/FullScreenAd.h"

namespace Platform::Ads {

// A full-screen ad that grants a reward when it has been watched to the end of its count-down;
// closed earlier, it grants nothing.
class RewardedAd : public FullScreenAd {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

    static void Load(std::string adUnitId, AdRequest request, LoadCallback callback) {
        LoadAs<RewardedAd>(std::move(adUnitId), std::move(request), std::move(callback));
    }

    void Show(std::function<void(Reward)> userRewardEarnedCallback);
    Reward GetRewardItem() const;

  private:
    friend class FullScreenAd;
    RewardedAd(std::string adUnitId, AdRequest request)
        : FullScreenAd(std::move(adUnitId), std::move(request), "Rewarded") {}
};

}  // namespace Platform::Ads
