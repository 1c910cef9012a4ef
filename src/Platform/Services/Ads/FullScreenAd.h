#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Core/Event.h"
#include "Platform/Core/Handle.h"
#include "Platform/Services/Ads/AdError.h"
#include "Platform/Services/Ads/AdRequest.h"
#include "Platform/Services/Ads/AdValue.h"
#include "Platform/Services/Ads/Reward.h"

namespace Platform {
class GameObject;
}

namespace Platform::Ads {

class FullScreenAdView;
class TestAdNetwork;

// What interstitial and rewarded ads share: a loaded creative that is shown once over everything,
// and the events of its life on screen. An ad can be shown once; CanShowAd is false afterwards.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<AdError> OnAdFullScreenContentFailed;

    bool CanShowAd() const { return !destroyed && !shown; }
    void Destroy();

    const std::string& AdUnitId() const { return adUnitId; }
    const AdRequest& Request() const { return request; }
    bool IsDestroyed() const { return destroyed; }
    // Its view, while it is on screen.
    FullScreenAdView* View() const { return view.Get(); }

  protected:
    FullScreenAd(std::string adUnitId, AdRequest request, std::string format);

    // Loads an ad of type T (made by `make`) and hands it, or the error, to `callback` as an event.
    template <class T>
    static void LoadAs(std::string adUnitId, AdRequest request,
                       std::function<void(std::shared_ptr<T>, std::optional<AdError>)> callback);
    static void ScheduleLoad(const std::string& adUnitId, std::function<void(std::optional<AdError>)> answer);

    // Puts the view on screen; rewardSeconds < 0 for no reward.
    void Present(double rewardSeconds, std::function<void(Reward)> onReward);

  private:
    void RaiseLater(std::function<void(FullScreenAd&)> event);
    void OnViewClosed();
    void OnViewRewarded();
    void ResumeApp();

    std::string adUnitId;
    AdRequest request;
    std::string format;
    Handle<GameObject> viewObject;
    Handle<FullScreenAdView> view;
    std::function<void(Reward)> rewardCallback;
    bool shown = false;
    bool destroyed = false;
    bool pausedApp = false;
};

template <class T>
void FullScreenAd::LoadAs(std::string adUnitId, AdRequest request,
                          std::function<void(std::shared_ptr<T>, std::optional<AdError>)> callback) {
    // The ad exists from the request on, so that the answer has somewhere to go; it is handed out
    // only with a fill.
    auto ad = std::shared_ptr<T>(new T(adUnitId, std::move(request)));
    ScheduleLoad(adUnitId, [ad, callback = std::move(callback)](std::optional<AdError> error) {
        if (!callback) return;
        if (error) {
            callback(nullptr, error);
        } else {
            callback(ad, std::nullopt);
        }
    });
}

}  // namespace Platform::Ads
