#pragma once

#include <memory>
#include <string>

#include "Platform/Core/Event.h"
#include "Platform/Core/Handle.h"
#include "Platform/Services/Ads/AdError.h"
#include "Platform/Services/Ads/AdPosition.h"
#include "Platform/Services/Ads/AdRequest.h"
#include "Platform/Services/Ads/AdSize.h"
#include "Platform/Services/Ads/AdValue.h"

namespace Platform {
class GameObject;
}

namespace Platform::Ads {

class BannerAdView;

// A banner of the ads SDK. LoadAd asks the network for a creative; once one arrives the banner is
// on screen (above the app's UI, at its edge of the safe area) until Hide or Destroy. Make it with
// std::make_shared: the network's answers reach it through a weak reference, so answers to a
// destroyed banner are dropped.
class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    Event<> OnBannerAdLoaded;
    Event<AdError> OnBannerAdLoadFailed;
    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;

    // A new load replaces the creative shown, if any, when it arrives.
    void LoadAd(AdRequest request);
    void Show();
    void Hide();
    void Destroy();

    const std::string& AdUnitId() const { return adUnitId; }
    AdSize Size() const { return size; }
    AdPosition Position() const { return position; }
    const AdRequest& LastRequest() const { return lastRequest; }
    bool IsDestroyed() const { return destroyed; }
    // On screen now (loaded, not hidden, not destroyed).
    bool IsShowing() const;
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;
    // The view, while there is one.
    BannerAdView* View() const { return view.Get(); }

  private:
    void ShowCreative();
    void RaiseClicked();

    std::string adUnitId;
    AdSize size;
    AdPosition position;
    AdRequest lastRequest;
    Handle<GameObject> viewObject;
    Handle<BannerAdView> view;
    int loadGeneration = 0;
    bool destroyed = false;
    bool hidden = false;
};

}  // namespace Platform::Ads
