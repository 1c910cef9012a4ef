#include "OrvoAdmob/Scripts/Components/AdsManager.h"

#include <utility>

#include <fmt/format.h>

#include "OrvoAdmob/Scripts/Components/AdsConsentManager.h"
#include "OrvoAdmob/Scripts/Data/AdTestDeviceIds.h"
#include "Platform/Application/Application.h"
#include "Platform/Audio/AudioListener.h"
#include "Platform/Clock/DateTime.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Log/Log.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Runtime/LocalClock.h"
#include "Platform/Runtime/Runtime.h"
#include "Platform/Services/Ads/MobileAds.h"
#include "Platform/Services/Consent/ConsentInformation.h"
#include "Platform/Storage/PlayerPrefs.h"
#include "Platform/Tasks/WaitForSecondsRealtime.h"

namespace OrvoAdmob {

using Platform::Log;

std::shared_ptr<AdsManager> AdsManager::instance;
std::optional<bool> AdsManager::_isInitialized;
std::weak_ptr<Platform::MainThreadQueue> AdsManager::run;
std::vector<std::shared_ptr<AdsManager>> AdsManager::sdkWaiters;

AdsManager::AdsManager(const AdSettings& settings, std::function<void()> onInitializeCompleted)
    : adSettings(settings),
      AdUnitsDic(settings.BuildAdUnitsDic()),
      onInitializeCompleted(std::move(onInitializeCompleted)) {}

// ---- logging

void AdsManager::LogInfo(std::string_view message) {
    Log::Info("AdsManager: " + std::string(message));
}
void AdsManager::LogWarning(std::string_view message) {
    Log::Warning("AdsManager: " + std::string(message));
}
void AdsManager::LogError(std::string_view message) {
    Log::Error("AdsManager: " + std::string(message));
}

// ---- the run and the current manager

void AdsManager::FollowRun() {
    // The SDK's state belongs to one run of the app. A new runtime (the next test's host) has a new
    // main-thread queue, which tells a new run from the old one even at a reused address.
    Platform::Runtime* runtime = Platform::Runtime::TryCurrent();
    const std::shared_ptr<Platform::MainThreadQueue> queue = runtime ? runtime->MainThread() : nullptr;
    if (run.lock() == queue && queue) return;
    run = queue;
    instance.reset();
    _isInitialized.reset();
    sdkWaiters.clear();
}

AdsManager* AdsManager::Current() {
    FollowRun();
    return instance.get();
}

std::optional<bool> AdsManager::IsInitialized() {
    FollowRun();
    return _isInitialized;
}

// ---- initialisation

void AdsManager::Initialize(Platform::Component& context, std::function<void()> OnInitializeCompleted) {
    auto settings = Platform::Resources::LoadSettings<AdSettings>(DefaultAppAdSettingsDir);
    if (!settings) {
        // The loader has logged why; without settings there are no placements to show.
        LogError("No ad settings at \"AdSettings\": ads are disabled.");
        AdSettings disabled;
        disabled.AdEnabled = false;
        Initialize(context, disabled, std::move(OnInitializeCompleted));
        return;
    }
    Initialize(context, *settings, std::move(OnInitializeCompleted));
}

void AdsManager::Initialize(Platform::Component& context, const AdSettings& settings,
                            std::function<void()> OnInitializeCompleted) {
    FollowRun();
    instance = std::shared_ptr<AdsManager>(new AdsManager(settings, std::move(OnInitializeCompleted)));
    AdsManager& manager = *instance;
    if (!manager.adSettings.AdEnabled) {
        if (auto completed = std::exchange(manager.onInitializeCompleted, nullptr)) completed();
        return;
    }
    LogInfo("Setting up the ads SDK.");
    Platform::Ads::MobileAds::SetiOSAppPauseOnBackground(true);
    Platform::Ads::MobileAds::SetRaiseAdEventsOnMainThread(true);
    auto testDevices = Platform::Resources::LoadSettings<AdTestDeviceIds>(AdTestDeviceIdsDir);
    Platform::Ads::RequestConfiguration configuration;
    configuration.TestDeviceIds = testDevices ? testDevices->TestDeviceIds() : std::vector<std::string>{};
    configuration.MaxAdContentRating = Platform::Ads::MaxAdContentRating::G;
    Platform::Ads::MobileAds::SetRequestConfiguration(std::move(configuration));
    context.StartCoroutine(SetupRoutine(instance));
}

Platform::Task AdsManager::SetupRoutine(std::shared_ptr<AdsManager> manager) {
    if (Platform::Application::platform() == Platform::RuntimePlatform::IPhonePlayer) {
        co_await Platform::WaitForSecondsRealtime(0.5f);
    }
    const bool canRequestAds = AdsConsentManager::CanRequestAds();
    LogInfo(fmt::format("AdsConsentManager.CanRequestAds: {}", canRequestAds ? "True" : "False"));
    // A user whose consent was stored in an earlier run gets the SDK going at once.
    if (canRequestAds) InitializeAdsSdk(manager);
    LogInfo("Gathering consent.");
    // The manager lives until consent answers, even when a newer one replaces it meanwhile: its
    // caller is still waiting for the completion.
    AdsConsentManager::GatherConsent(
        [manager](const std::optional<std::string>& error) { AfterConsent(manager, error); });
}

void AdsManager::AfterConsent(const std::shared_ptr<AdsManager>& manager,
                              const std::optional<std::string>& error) {
    if (error) {
        Log::Error("Failed to gather consent with error: " + *error);
    } else {
        LogInfo(std::string("Consent status: ") +
                Platform::Consent::ToString(Platform::Consent::ConsentInformation::ConsentStatus()));
    }
    if (AdsConsentManager::CanRequestAds()) {
        InitializeAdsSdk(manager);
        return;
    }
    if (manager->waitingForSdk) return;
    LogWarning(error ? "Consent could not be gathered: no ads in this run."
                     : "Consent does not allow ads: no ads in this run.");
    CompleteInitialization(*manager);
}

void AdsManager::InitializeAdsSdk(const std::shared_ptr<AdsManager>& manager) {
    FollowRun();
    if (_isInitialized == std::optional<bool>(true)) {
        // The SDK will not answer again in this run, so this manager's caller is told now.
        CompleteInitialization(*manager);
        return;
    }
    // A start under way answers every manager that asked meanwhile, not only the one that began it.
    if (!manager->waitingForSdk) {
        manager->waitingForSdk = true;
        sdkWaiters.push_back(manager);
    }
    if (_isInitialized.has_value()) return;
    _isInitialized = false;
    LogInfo("Initializing the ads SDK.");
    const std::weak_ptr<Platform::MainThreadQueue> startedIn = run;
    Platform::Ads::MobileAds::Initialize(
        [startedIn](const std::optional<Platform::Ads::InitializationStatus>& status) {
            FollowRun();
            if (run.lock() != startedIn.lock()) return;  // an answer to an earlier run
            OnAdsSdkInitialized(status.has_value());
        });
}

void AdsManager::OnAdsSdkInitialized(bool succeeded) {
    if (succeeded) {
        _isInitialized = true;
        LogInfo("Ads SDK initialization complete.");
    } else {
        LogError("Ads SDK initialization failed: no ads in this run.");
        _isInitialized.reset();
    }
    // A completion may start another manager; it joins the next start, not this list.
    const std::vector<std::shared_ptr<AdsManager>> waiting = std::exchange(sdkWaiters, {});
    for (const auto& waiter : waiting) {
        waiter->waitingForSdk = false;
        CompleteInitialization(*waiter);
    }
}

void AdsManager::CompleteInitialization(AdsManager& manager) {
    if (auto completed = std::exchange(manager.onInitializeCompleted, nullptr)) completed();
}

// ---- placements and holders

std::optional<AdUnit> AdsManager::SearchAdUnit(const std::string& name) const {
    if (auto found = AdUnitsDic.find(name); found != AdUnitsDic.end()) return found->second;
    Log::Error("Ad unit name '" + name + "' does NOT exists in AdSettings!");
    return std::nullopt;
}

Platform::GameObject* AdsManager::CreateObjectFromResource(std::string_view prefabDir,
                                                           std::optional<std::string> customObjectName) {
    if (Platform::Resources::FindTemplate(prefabDir) == nullptr) {
        Log::Error(fmt::format("Error: {} prefab not found!", prefabDir));
        return nullptr;
    }
    Platform::GameObject* created = Platform::Resources::Instantiate(prefabDir, nullptr);
    if (created == nullptr) return nullptr;
    if (customObjectName) {
        created->SetName(*customObjectName);
    } else {
        const auto slash = prefabDir.rfind('/');
        created->SetName(
            std::string(slash == std::string_view::npos ? prefabDir : prefabDir.substr(slash + 1)));
    }
    return created;
}

void AdsManager::AssignUnit(AbstractAdBehavior& holder, const AdUnit& unit) const {
    holder.androidAdUnitId = unit.AndroidAdUnitId;
    holder.iosAdUnitId = unit.IosAdUnitId;
    holder.showDetailsLog = adSettings.ShowDetailsLog;
}

template <class T>
T* AdsManager::TakeHolder(Platform::GameObject* holder, std::string_view prefabDir) {
    if (holder == nullptr) return nullptr;
    if (T* placement = holder->GetComponent<T>()) return placement;
    // A template without its placement would leave a holder that can never show anything.
    Log::Error(fmt::format("Error: {} prefab has no placement component!", prefabDir));
    holder->scene().Destroy(*holder);
    return nullptr;
}

bool AdsManager::AdsEnabled() {
    AdsManager* manager = Current();
    return manager != nullptr && manager->adSettings.AdEnabled;
}

void AdsManager::RequestBannerAd(const std::string& adUnitName, BannerPosition position, BannerAdSize size) {
    AdsManager* manager = Current();
    if (manager == nullptr || !manager->adSettings.AdEnabled) return;
    const auto unit = manager->SearchAdUnit(adUnitName);
    if (!unit) return;
    if (manager->bannerAdBehavior) {
        LogWarning("BannerAdBehavior already exists.The existing will be destroy before create new one.");
        DestroyBannerAd();
    }
    BannerAdBehavior* banner = TakeHolder<BannerAdBehavior>(
        CreateObjectFromResource(BannerAdPrefabDir, adUnitName), BannerAdPrefabDir);
    manager->bannerAdBehavior = banner;
    if (banner != nullptr) {
        LogInfo("Created banner holder " + banner->gameObject().name());
        banner->SetBannerAdPosition(position);
        banner->SetBannerAdSize(size);
        manager->AssignUnit(*banner, *unit);
    }
    manager->LoadBanner();
}

void AdsManager::LoadBanner() {
    if (!adSettings.AdEnabled) return;
    if (!bannerAdBehavior) {
        LogError("Cannot load banner ad because bannerAdBehavior is null!");
        return;
    }
    LogInfo("Load banner ad on " + bannerAdBehavior->gameObject().name());
    bannerAdBehavior->Load();
}

void AdsManager::DestroyBannerAd() {
    AdsManager* manager = Current();
    if (manager == nullptr || !manager->bannerAdBehavior) {
        LogWarning("Cannot destroy banner ad because bannerAdBehavior is null!");
        return;
    }
    LogInfo("Destroy banner ad " + manager->bannerAdBehavior->gameObject().name());
    manager->RemoveBannerHolder();
}

void AdsManager::RemoveBannerHolder() {
    BannerAdBehavior& banner = *bannerAdBehavior;
    banner.Destroy();
    banner.scene().Destroy(banner.gameObject());
    bannerAdBehavior.Reset();
}

void AdsManager::RequestInterstitialAd(const std::string& adUnitName) {
    AdsManager* manager = Current();
    if (manager == nullptr || !manager->adSettings.AdEnabled) return;
    if (manager->interstitialAdBehavior) {
        LogWarning(
            "InterstitialAdBehavior already exists.The existing will be destroy before create new one.");
        DestroyInterstitialAd();
    }
    InterstitialAdBehavior* holder = TakeHolder<InterstitialAdBehavior>(
        CreateObjectFromResource(InterstitialAdPrefabDir, adUnitName), InterstitialAdPrefabDir);
    manager->interstitialAdBehavior = holder;
    if (holder != nullptr) LogInfo("Created interstitial holder " + holder->gameObject().name());
    const auto unit = manager->SearchAdUnit(adUnitName);
    if (!unit) return;
    if (holder != nullptr) manager->AssignUnit(*holder, *unit);
    manager->LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    if (!adSettings.AdEnabled) return;
    if (!interstitialAdBehavior) {
        LogError("Cannot load interstitial ad because interstitialAdBehavior is null!");
        return;
    }
    LogInfo("Load interstitial ad on " + interstitialAdBehavior->gameObject().name());
    interstitialAdBehavior->Load();
}

void AdsManager::RestoreVolume() {
    Platform::AudioListener::SetVolume(volumeBeforeAd.value_or(1.0f));
    volumeBeforeAd.reset();
}

void AdsManager::OnInterstitialClosed() {
    interstitialOnScreen = false;
    RestoreVolume();
}

void AdsManager::ShowInterstitialAd(std::function<void()> OnAdClosed) {
    AdsManager* manager = Current();
    const bool enabled = manager != nullptr && manager->adSettings.AdEnabled;
    if (!enabled || !manager->interstitialAdBehavior) {
        if (enabled) LogWarning("Cannot show interstitial ad: interstitialAdBehavior = ");
        if (OnAdClosed) OnAdClosed();
        return;
    }
    if (manager->interstitialOnScreen) {
        // The ad on screen keeps its caller's listeners and the app stays silent until it closes.
        LogWarning("Cannot show interstitial ad: one is already on screen.");
        if (OnAdClosed) OnAdClosed();
        return;
    }
    InterstitialAdBehavior& holder = *manager->interstitialAdBehavior;
    LogInfo("Show interstitial ad on " + holder.gameObject().name() + " then invoke OnAdClosedEvent");
    holder.OnAdClosedEvent.RemoveAllListeners();
    std::weak_ptr<AdsManager> weak = instance;
    holder.OnAdClosedEvent.AddListener([weak] {
        if (auto current = weak.lock()) {
            current->OnInterstitialClosed();
        } else {
            Platform::AudioListener::SetVolume(1.0f);
        }
    });
    if (OnAdClosed) holder.OnAdClosedEvent.AddListener(std::move(OnAdClosed));
    holder.OnAdClosedEvent.AddListener([] { SaveRecentInsAdTime(); });
    if (!manager->volumeBeforeAd) manager->volumeBeforeAd = Platform::AudioListener::GetVolume();
    Platform::AudioListener::SetVolume(0.0f);
    // Set before Show: a placement that cannot show raises its closed event inside the call.
    manager->interstitialOnScreen = true;
    holder.Show();
}

void AdsManager::ShowInterstitialAdWithFrequencyCapping(std::function<void()> OnAdClosed,
                                                        int32_t capMinutes) {
    const double minutes = LatestInsAdDurationMins();
    if (minutes > static_cast<double>(capMinutes)) {
        ShowInterstitialAd(std::move(OnAdClosed));
        return;
    }
    LogWarning("Cannot show ins ad: Frequency capping LIMITED.");
    if (OnAdClosed) OnAdClosed();
}

bool AdsManager::IsInterstitialAdAvailable() {
    AdsManager* manager = Current();
    return manager != nullptr && manager->interstitialAdBehavior &&
           manager->interstitialAdBehavior->CanShowAd();
}

void AdsManager::DestroyInterstitialAd() {
    AdsManager* manager = Current();
    if (manager == nullptr || !manager->interstitialAdBehavior) return;
    Log::Info("AdsManager: Destroy interstitial ad " + manager->interstitialAdBehavior->gameObject().name());
    manager->RemoveInterstitialHolder();
}

void AdsManager::RemoveInterstitialHolder() {
    InterstitialAdBehavior& holder = *interstitialAdBehavior;
    holder.Destroy();
    // Its ad was taken off the screen with it and will raise no closed event: the caller waiting
    // for one goes on now, and the sound comes back.
    if (interstitialOnScreen) holder.OnAdClosedEvent.Invoke();
    holder.scene().Destroy(holder.gameObject());
    interstitialAdBehavior.Reset();
}

void AdsManager::RequestRewardedAd(const std::string& adUnitName) {
    AdsManager* manager = Current();
    if (manager == nullptr || !manager->adSettings.AdEnabled) return;
    if (manager->rewardedAdBehavior) {
        LogWarning("RewardedAdBehavior already exists.The existing will be destroy before create new one.");
        DestroyRewardedAd();
    }
    RewardedAdBehavior* holder = TakeHolder<RewardedAdBehavior>(
        CreateObjectFromResource(RewardAdPrefabDir, adUnitName), RewardAdPrefabDir);
    manager->rewardedAdBehavior = holder;
    if (holder != nullptr) LogInfo("Created rewarded holder " + holder->gameObject().name());
    const auto unit = manager->SearchAdUnit(adUnitName);
    if (!unit) return;
    if (holder != nullptr) manager->AssignUnit(*holder, *unit);
    manager->LoadRewarded();
}

void AdsManager::LoadRewarded() {
    if (!adSettings.AdEnabled) return;
    if (!rewardedAdBehavior) {
        LogError("Cannot load rewarded ad because rewardedAdBehavior is null!");
        return;
    }
    LogInfo("Load rewarded ad on " + rewardedAdBehavior->gameObject().name());
    rewardedAdBehavior->Load();
}

void AdsManager::ShowRewardedAd(std::function<void(Platform::Ads::Reward)> OnUserEarnedReward,
                                std::function<void()> OnAdClosed) {
    AdsManager* manager = Current();
    if (manager == nullptr || !manager->adSettings.AdEnabled) {
        if (OnAdClosed) OnAdClosed();
        return;
    }
    if (!manager->rewardedAdBehavior) {
        LogError("Cannot show rewarded ad because rewardedAdBehavior is null!");
        if (OnAdClosed) OnAdClosed();
        return;
    }
    if (manager->rewardedOnScreen) {
        LogWarning("Cannot show rewarded ad: one is already on screen.");
        if (OnAdClosed) OnAdClosed();
        return;
    }
    RewardedAdBehavior& holder = *manager->rewardedAdBehavior;
    LogInfo("Show rewarded ad " + holder.gameObject().name());
    holder.OnUserEarnedReward.RemoveAllListeners();
    holder.OnAdClosedEvent.RemoveAllListeners();
    std::weak_ptr<AdsManager> weak = instance;
    holder.OnAdClosedEvent.AddListener([weak] {
        if (auto current = weak.lock()) current->rewardedOnScreen = false;
    });
    if (OnUserEarnedReward) holder.OnUserEarnedReward.AddListener(std::move(OnUserEarnedReward));
    if (OnAdClosed) holder.OnAdClosedEvent.AddListener(std::move(OnAdClosed));
    manager->rewardedOnScreen = true;
    holder.Show();
}

bool AdsManager::IsRewardedAdAvailable() {
    AdsManager* manager = Current();
    return manager != nullptr && manager->rewardedAdBehavior && manager->rewardedAdBehavior->CanShowAd();
}

void AdsManager::DestroyRewardedAd() {
    AdsManager* manager = Current();
    if (manager == nullptr || !manager->rewardedAdBehavior) {
        LogWarning("Cannot destroy rewarded ad because rewardedAdBehavior is null!");
        return;
    }
    manager->RemoveRewardedHolder();
}

void AdsManager::RemoveRewardedHolder() {
    RewardedAdBehavior& holder = *rewardedAdBehavior;
    holder.Destroy();
    if (rewardedOnScreen) holder.OnAdClosedEvent.Invoke();
    holder.scene().Destroy(holder.gameObject());
    rewardedAdBehavior.Reset();
}

BannerAdBehavior* AdsManager::BannerHolder() {
    AdsManager* manager = Current();
    return manager ? manager->bannerAdBehavior.Get() : nullptr;
}

InterstitialAdBehavior* AdsManager::InterstitialHolder() {
    AdsManager* manager = Current();
    return manager ? manager->interstitialAdBehavior.Get() : nullptr;
}

RewardedAdBehavior* AdsManager::RewardedHolder() {
    AdsManager* manager = Current();
    return manager ? manager->rewardedAdBehavior.Get() : nullptr;
}

// ---- the interstitial frequency cap

double AdsManager::LatestInsAdDurationMins() {
    const std::string stored =
        Platform::PlayerPrefs::GetString(PrefsKeyRecentInsAdTime, DefaultRecentInsAdTime);
    auto last = Platform::DateTime::ParseExact(stored, DefaultTimeFormatter);
    if (!last) {
        // Damaged or written by hand: read as the default, so the cap lets the next ad through.
        LogWarning(fmt::format("Stored {} \"{}\" is not in the form {}; read as {}.", PrefsKeyRecentInsAdTime,
                               stored, DefaultTimeFormatter, DefaultRecentInsAdTime));
        last = Platform::DateTime::ParseExact(DefaultRecentInsAdTime, DefaultTimeFormatter);
    }
    return Platform::LocalClock::Now().MinutesSince(*last);
}

void AdsManager::SaveRecentInsAdTime() {
    Platform::PlayerPrefs::SetString(PrefsKeyRecentInsAdTime,
                                     Platform::LocalClock::Now().Format(DefaultTimeFormatter));
}

}  // namespace OrvoAdmob
