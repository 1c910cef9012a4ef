#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Services/Ads/FullScreenAd.h"

namespace Platform::Ads {

// A full-screen ad between two moments of the app. Load answers with the ad or an error; Show puts
// it over everything until the user closes it.
class InterstitialAd : public FullScreenAd {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;

    static void Load(std::string adUnitId, AdRequest request, LoadCallback callback) {
        LoadAs<InterstitialAd>(std::move(adUnitId), std::move(request), std::move(callback));
    }

    void Show() { Present(-1.0, {}); }

  private:
    friend class FullScreenAd;
    InterstitialAd(std::string adUnitId, AdRequest request)
        : FullScreenAd(std::move(adUnitId), std::move(request), "Interstitial") {}
};

}  // namespace Platform::Ads
