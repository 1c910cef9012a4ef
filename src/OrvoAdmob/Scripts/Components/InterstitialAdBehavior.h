#pragma once

#include <memory>
#include <optional>

#include "OrvoAdmob/Scripts/Components/AbstractAdBehavior.h"
#include "Platform/Core/Event.h"
#include "Platform/Resources/TemplateObject.h"
#include "Platform/Services/Ads/InterstitialAd.h"

namespace OrvoAdmob {

// The interstitial placement: loads one full-screen ad, shows it once, and raises OnAdClosedEvent
// when it closes, fails to show, or is asked to show before it is ready, so a waiting caller always
// goes on.
class InterstitialAdBehavior : public AbstractAdBehavior {
  public:
    Platform::Event<> OnAdClosedEvent;
    std::shared_ptr<Platform::Ads::InterstitialAd> interstitialAd;

    // The holder template ("Prefabs/InterstitialAdBehavior").
    static Platform::TemplateObject Template();

    bool CanShowAd() const { return interstitialAd && interstitialAd->CanShowAd(); }

    void Load() override;
    void Show() override;
    void Destroy() override;

  protected:
    void OnDestroy() override;

  private:
    void OnLoaded(std::shared_ptr<Platform::Ads::InterstitialAd> ad,
                  std::optional<Platform::Ads::AdError> error);
    void ListenToAdEvents();

    int loadGeneration = 0;
};

}  // namespace OrvoAdmob
