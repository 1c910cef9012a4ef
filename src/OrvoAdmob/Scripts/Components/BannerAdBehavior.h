#pragma once

#include <memory>

#include "OrvoAdmob/Scripts/Components/AbstractAdBehavior.h"
#include "OrvoAdmob/Scripts/Data/BannerAdSize.h"
#include "OrvoAdmob/Scripts/Data/BannerPosition.h"
#include "Platform/Resources/TemplateObject.h"
#include "Platform/Services/Ads/AdPosition.h"
#include "Platform/Services/Ads/AdSize.h"
#include "Platform/Services/Ads/BannerView.h"

namespace OrvoAdmob {

// The banner placement: a banner view at the top or bottom of the screen, shown once loaded and kept
// until Destroy.
class BannerAdBehavior : public AbstractAdBehavior {
  public:
    ::OrvoAdmob::BannerPosition bannerPosition = ::OrvoAdmob::BannerPosition::TOP;
    ::OrvoAdmob::BannerAdSize bannerSize = ::OrvoAdmob::BannerAdSize::ADAPTIVE_BANNER;
    std::shared_ptr<Platform::Ads::BannerView> bannerView;

    // The holder template ("Prefabs/BannerAdBehavior"): an object carrying this placement.
    static Platform::TemplateObject Template();

    ::OrvoAdmob::BannerPosition BannerAdPosition() const { return bannerPosition; }
    void SetBannerAdPosition(::OrvoAdmob::BannerPosition position) { bannerPosition = position; }
    ::OrvoAdmob::BannerAdSize BannerAdSize() const { return bannerSize; }
    void SetBannerAdSize(::OrvoAdmob::BannerAdSize size) { bannerSize = size; }

    // BANNER (or any value but ADAPTIVE_BANNER): the fixed 320 x 50; ADAPTIVE_BANNER: the anchored
    // adaptive size at full width.
    static Platform::Ads::AdSize GetBannerAdSize(::OrvoAdmob::BannerAdSize size);
    static Platform::Ads::AdPosition GetBannerAdPosition(::OrvoAdmob::BannerPosition position);

    void Load() override;
    void Show() override {}
    void Destroy() override;

  protected:
    void OnDestroy() override;

  private:
    void ListenToAdEvents();
};

}  // namespace OrvoAdmob
