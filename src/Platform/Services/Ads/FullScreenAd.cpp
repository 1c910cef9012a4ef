#include "Platform/Services/Ads/FullScreenAd.h"

#include <utility>

#include "Platform/Application/Application.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Services/Ads/FullScreenAdView.h"
#include "Platform/Services/Ads/TestAdNetwork.h"

namespace Platform::Ads {

FullScreenAd::FullScreenAd(std::string adUnitId, AdRequest request, std::string format)
    : adUnitId(std::move(adUnitId)), request(std::move(request)), format(std::move(format)) {}

FullScreenAd::~FullScreenAd() {
    GameObject* object = viewObject.Get();
    if (object != nullptr && !object->IsBeingDestroyed()) object->scene().Destroy(*object);
}

void FullScreenAd::ScheduleLoad(const std::string& adUnitId,
                                std::function<void(std::optional<AdError>)> answer) {
    TestAdNetwork& network = TestAdNetwork::Current();
    network.Schedule(network.Settings().LoadLatency(), [&network, adUnitId, answer = std::move(answer)] {
        network.Raise([answer, error = network.DecideLoad(adUnitId)] { answer(error); });
    });
}

void FullScreenAd::RaiseLater(std::function<void(FullScreenAd&)> event) {
    TestAdNetwork& network = TestAdNetwork::Current();
    network.Schedule(0.0, [&network, weak = weak_from_this(), event = std::move(event)] {
        network.Raise([weak, event] {
            if (auto ad = weak.lock(); ad && !ad->destroyed) event(*ad);
        });
    });
}

void FullScreenAd::Present(double rewardSeconds, std::function<void(Reward)> onReward) {
    TestAdNetwork& network = TestAdNetwork::Current();
    if (!CanShowAd()) {
        RaiseLater([](FullScreenAd& ad) {
            ad.OnAdFullScreenContentFailed.Invoke(
                AdError{5, "com.cchess.testads", "The ad has already been shown."});
        });
        return;
    }
    shown = true;
    if (network.Settings().showFails || network.FullScreenShowing()) {
        const std::string why = network.FullScreenShowing() ? "Another full-screen ad is showing."
                                                            : "The test network failed to present the ad.";
        RaiseLater([why](FullScreenAd& ad) {
            ad.OnAdFullScreenContentFailed.Invoke(AdError{4, "com.cchess.testads", why});
        });
        return;
    }
    rewardCallback = std::move(onReward);
    Scene& scene = Runtime::Current().Scene();
    auto& object = scene.CreateObject("FullScreenAdView");
    scene.KeepAcrossLoads(object);
    auto& created =
        FullScreenAdView::Create(object, format, network.Settings().closeCountdownSeconds, rewardSeconds);
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    created.onClosed = [weak] {
        if (auto ad = weak.lock()) ad->OnViewClosed();
    };
    created.onRewardEarned = [weak] {
        if (auto ad = weak.lock()) ad->OnViewRewarded();
    };
    created.onClicked = [this_ = weak] {
        if (auto ad = this_.lock()) ad->RaiseLater([](FullScreenAd& shown) { shown.OnAdClicked.Invoke(); });
    };
    viewObject = object;
    view = created;
    network.SetFullScreenShowing(true);
    // On iOS the app is paused while the ad covers it, as the system does when another view takes
    // the screen; components hear it through OnApplicationPause.
    if (network.iosAppPauseOnBackground && Application::platform() == RuntimePlatform::IPhonePlayer &&
        !Runtime::Current().IsApplicationPaused()) {
        pausedApp = true;
        Runtime::Current().SetApplicationPaused(true);
    }
    const AdValue paid{network.Settings().paidValueMicros, network.Settings().currencyCode};
    RaiseLater([](FullScreenAd& ad) { ad.OnAdFullScreenContentOpened.Invoke(); });
    RaiseLater([](FullScreenAd& ad) { ad.OnAdImpressionRecorded.Invoke(); });
    RaiseLater([paid](FullScreenAd& ad) { ad.OnAdPaid.Invoke(paid); });
}

void FullScreenAd::OnViewRewarded() {
    if (destroyed) return;
    TestAdNetwork& network = TestAdNetwork::Current();
    const Reward reward{network.Settings().rewardType, network.Settings().rewardAmount};
    RaiseLater([reward](FullScreenAd& ad) {
        if (ad.rewardCallback) ad.rewardCallback(reward);
    });
}

void FullScreenAd::OnViewClosed() {
    GameObject* object = viewObject.Get();
    if (object != nullptr) object->scene().Destroy(*object);
    viewObject.Reset();
    view.Reset();
    TestAdNetwork::Current().SetFullScreenShowing(false);
    ResumeApp();
    RaiseLater([](FullScreenAd& ad) { ad.OnAdFullScreenContentClosed.Invoke(); });
}

void FullScreenAd::Destroy() {
    if (destroyed) return;
    destroyed = true;
    GameObject* object = viewObject.Get();
    if (object != nullptr && !object->IsBeingDestroyed()) {
        object->scene().Destroy(*object);
        TestAdNetwork::Current().SetFullScreenShowing(false);
        ResumeApp();
    }
    viewObject.Reset();
    view.Reset();
}

void FullScreenAd::ResumeApp() {
    if (!pausedApp) return;
    pausedApp = false;
    if (Runtime* runtime = Runtime::TryCurrent()) runtime->SetApplicationPaused(false);
}

}  // namespace Platform::Ads
