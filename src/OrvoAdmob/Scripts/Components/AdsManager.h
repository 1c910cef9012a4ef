#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "OrvoAdmob/Scripts/Components/BannerAdBehavior.h"
#include "OrvoAdmob/Scripts/Components/InterstitialAdBehavior.h"
#include "OrvoAdmob/Scripts/Components/RewardedAdBehavior.h"
#include "OrvoAdmob/Scripts/Data/AdSettings.h"
#include "OrvoAdmob/Scripts/Data/BannerAdSize.h"
#include "OrvoAdmob/Scripts/Data/BannerPosition.h"
#include "Platform/Core/Handle.h"
#include "Platform/Services/Ads/Reward.h"
#include "Platform/Tasks/Task.h"

namespace Platform {
class Component;
class GameObject;
class MainThreadQueue;
}  // namespace Platform

namespace OrvoAdmob {

// The app's single entry point for advertising: reads the ad settings, sets up the ads SDK once the
// consent step allows it, maps placement names to units, keeps one holder per format made from the
// app's templates, mutes the app while an interstitial shows, and caps interstitials by the time the
// last one closed.
//
// All operations are static and act on the current manager; one manager (and one SDK set-up) belongs
// to one run of the app (one Platform::Runtime), so each test's host starts afresh.
class AdsManager {
  public:
    static constexpr std::string_view LOG_TAG = "AdsManager";
    static constexpr std::string_view DefaultAppAdSettingsDir = "AdSettings";
    static constexpr std::string_view AdTestDeviceIdsDir = "AdTestDeviceIds";
    static constexpr std::string_view BannerAdPrefabDir = "Prefabs/BannerAdBehavior";
    static constexpr std::string_view InterstitialAdPrefabDir = "Prefabs/InterstitialAdBehavior";
    static constexpr std::string_view RewardAdPrefabDir = "Prefabs/RewardAdBehavior";
    static constexpr std::string_view PrefsKeyRecentInsAdTime = "recent_ins_ad_time";
    static constexpr std::string_view DefaultTimeFormatter = "yyyyMMdd_HH:mm:ss";
    static constexpr std::string_view DefaultRecentInsAdTime = "20231123_00:00:00";
    static constexpr int32_t DefaultInsAdFrequencyCappingMins = 2;

    // OnInitializeCompleted runs exactly once per manager: when ads are disabled (before Initialize
    // returns), once the ads SDK is ready, and also when it will not be (consent refused, consent
    // gathering failed, SDK initialisation failed), so a caller waiting for it always goes on; no ad
    // can load in those cases. A manager made while the SDK is starting waits for that start, and
    // one that replaced an earlier manager does not cut the earlier caller off.
    static void Initialize(Platform::Component& context, std::function<void()> OnInitializeCompleted);
    static void Initialize(Platform::Component& context, const AdSettings& settings,
                           std::function<void()> OnInitializeCompleted);

    static void RequestBannerAd(const std::string& adUnitName, BannerPosition position = BannerPosition::TOP,
                                BannerAdSize size = BannerAdSize::ADAPTIVE_BANNER);
    static void DestroyBannerAd();

    static void RequestInterstitialAd(const std::string& adUnitName);
    // A show while an interstitial is already on screen is refused: its OnAdClosed runs at once and
    // the ad on screen keeps its own caller, mute and closing time.
    static void ShowInterstitialAd(std::function<void()> OnAdClosed = {});
    static void ShowInterstitialAdWithFrequencyCapping(std::function<void()> OnAdClosed,
                                                       int32_t capMinutes = DefaultInsAdFrequencyCappingMins);
    static bool IsInterstitialAdAvailable();
    static void DestroyInterstitialAd();

    static void RequestRewardedAd(const std::string& adUnitName);
    // OnAdClosed runs when the ad closes, and at once when nothing can be shown (ads disabled, no
    // holder, a rewarded ad already on screen), as for interstitials.
    static void ShowRewardedAd(std::function<void(Platform::Ads::Reward)> OnUserEarnedReward,
                               std::function<void()> OnAdClosed);
    static bool IsRewardedAdAvailable();
    static void DestroyRewardedAd();

    static bool AdsEnabled();
    static double LatestInsAdDurationMins();
    static void SaveRecentInsAdTime();

    // The holders of the current manager, or null (for the demo and tests).
    static BannerAdBehavior* BannerHolder();
    static InterstitialAdBehavior* InterstitialHolder();
    static RewardedAdBehavior* RewardedHolder();
    // none: the SDK has not been asked; false: initialisation under way; true: initialised.
    static std::optional<bool> IsInitialized();

  private:
    explicit AdsManager(const AdSettings& settings, std::function<void()> onInitializeCompleted);

    static AdsManager* Current();
    static void FollowRun();
    static Platform::Task SetupRoutine(std::shared_ptr<AdsManager> manager);
    static void InitializeAdsSdk(const std::shared_ptr<AdsManager>& manager);
    static void OnAdsSdkInitialized(bool succeeded);
    static void CompleteInitialization(AdsManager& manager);
    static void AfterConsent(const std::shared_ptr<AdsManager>& manager,
                             const std::optional<std::string>& error);

    std::optional<AdUnit> SearchAdUnit(const std::string& name) const;
    // A new holder takes its unit's ids for both platforms and the log setting.
    void AssignUnit(AbstractAdBehavior& holder, const AdUnit& unit) const;
    static Platform::GameObject* CreateObjectFromResource(
        std::string_view prefabDir, std::optional<std::string> customObjectName = std::nullopt);
    template <class T>
    static T* TakeHolder(Platform::GameObject* holder, std::string_view prefabDir);

    void LoadBanner();
    void LoadInterstitial();
    void LoadRewarded();
    void RemoveInterstitialHolder();
    void RemoveRewardedHolder();
    void RemoveBannerHolder();
    void RestoreVolume();
    void OnInterstitialClosed();

    static void LogInfo(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    AdSettings adSettings;
    std::unordered_map<std::string, AdUnit> AdUnitsDic;
    Platform::Handle<BannerAdBehavior> bannerAdBehavior;
    Platform::Handle<InterstitialAdBehavior> interstitialAdBehavior;
    Platform::Handle<RewardedAdBehavior> rewardedAdBehavior;
    std::function<void()> onInitializeCompleted;
    // The listener volume before an interstitial muted the app; restored when it closes, so a
    // player who had switched the sound off keeps it off.
    std::optional<float> volumeBeforeAd;
    // From a show that reached the ad's screen until its closed event: a second show meanwhile
    // would take the first caller's listeners and unmute the app under the ad.
    bool interstitialOnScreen = false;
    bool rewardedOnScreen = false;
    bool waitingForSdk = false;

    static std::shared_ptr<AdsManager> instance;
    static std::optional<bool> _isInitialized;
    // Every manager whose caller waits for the SDK start under way (kept alive until it answers,
    // even when a newer manager replaced it as the instance).
    static std::vector<std::shared_ptr<AdsManager>> sdkWaiters;
    static std::weak_ptr<Platform::MainThreadQueue> run;
};

}  // namespace OrvoAdmob
