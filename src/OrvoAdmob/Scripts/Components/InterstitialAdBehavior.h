#pragma once

#include <memory>
#include <optional>

#include "OrvoAdmob/Scripts/Components/FullScreenAdBehavior.h"
#include "Platform/Resources/TemplateObject.h"
#include "Platform/Services/Ads/InterstitialAd.h"

namespace OrvoAdmob {

// The interstitial placement: loads one full-screen ad, shows it once, and raises OnAdClosedEvent
// when it closes, fails to show, or is asked to show before it is ready, so a waiting caller always
// goes on.
class InterstitialAdBehavior : public FullScreenAdBehavior<Platform::Ads::InterstitialAd> {
  public:
    std::shared_ptr<Platform::Ads::InterstitialAd> interstitialAd;

    InterstitialAdBehavior();

    // The holder template ("Prefabs/InterstitialAdBehavior").
    static Platform::TemplateObject Template();

    void Show() override;

  private:
    void OnLoaded(std::shared_ptr<Platform::Ads::InterstitialAd> ad,
                  std::optional<Platform::Ads::AdError> error) override;
};

}  // namespace OrvoAdmob
