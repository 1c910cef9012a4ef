#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "AdsFixture.h"
#include "OrvoAdmob/Scripts/Components/AdsManagerInvoker.h"
#include "Platform/Application/Application.h"
#include "Platform/Clock/DateTime.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Services/Ads/BannerAdView.h"
#include "Platform/Services/Ads/BannerView.h"
#include "Platform/Services/Ads/FullScreenAdView.h"
#include "Platform/Services/Ads/MobileAds.h"
#include "Platform/Storage/PlayerPrefs.h"

using namespace OrvoAdmob;
using AdsTesting::AdsTest;
using Platform::LogLevel;

namespace {

Platform::DateTime At(int hour, int minute, int second) {
    return Platform::DateTime::FromParts(2024, 1, 31, hour, minute, second);
}

class AdsManagerTest : public AdsTest {
  protected:
    // Requests "InsGame" and waits until it can show.
    void LoadInterstitial(const char* name = "InsGame") {
        AdsManager::RequestInterstitialAd(name);
        ASSERT_TRUE(StepUntil([] { return AdsManager::IsInterstitialAdAvailable(); }));
    }

    // Closes the full-screen ad on screen once its count-down allows.
    void CloseFullScreenAd() {
        Platform::Ads::FullScreenAdView* view =
            host.Scene().FindFirstObjectOfType<Platform::Ads::FullScreenAdView>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(StepUntil([view] { return view->CanClose(); }, 10.0));
        Click(view->CloseButton());
    }

    std::vector<std::string> InfoLinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const auto& line : logs.Lines()) {
            if (line.level == LogLevel::Info && line.text.rfind(prefix, 0) == 0) found.push_back(line.text);
        }
        return found;
    }
};

// ---- initialisation: the completion runs exactly once in every case

struct StartCase {
    const char* name;
    bool adEnabled;
    std::optional<bool> storedChoice;  // none: a new user
    bool updateFails;
    bool initFails;
    bool userConsents;  // the new user's answer on the form
    bool adsExpected;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class InitializeCompletion : public AdsManagerTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(InitializeCompletion, RunsOnceAndAdsComeOnlyWhenTheSdkIsReady) {
    const StartCase& c = GetParam();
    if (c.storedChoice) StoreConsent(*c.storedChoice);
    Consent().Settings().updateFails = c.updateFails;
    Network().Settings().initializationFails = c.initFails;
    AdSettings settings = *Platform::Resources::LoadSettings<AdSettings>("AdSettings");
    settings.AdEnabled = c.adEnabled;

    AdsManager::Initialize(*context, settings, [this] { ++completions; });
    if (!c.adEnabled) {
        EXPECT_EQ(completions, 1) << "runs before Initialize returns";
    }
    StepUntil([this] { return Consent().Form() != nullptr || completions > 0; });
    if (auto* form = Consent().Form())
        Click(c.userConsents ? form->ConsentButton() : form->DoNotConsentButton());
    host.AdvanceSeconds(2.0);
    EXPECT_EQ(completions, 1);

    AdsManager::RequestInterstitialAd("InsGame");
    host.AdvanceSeconds(1.0);
    EXPECT_EQ(AdsManager::IsInterstitialAdAvailable(), c.adsExpected);
    EXPECT_EQ(AdsManager::IsInitialized() == std::optional<bool>(true), c.adsExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, InitializeCompletion,
    ::testing::Values(StartCase{"AdsDisabled", false, std::nullopt, false, false, true, false},
                      StartCase{"ReturningUserConsented", true, true, false, false, true, true},
                      StartCase{"NewUserConsents", true, std::nullopt, false, false, true, true},
                      StartCase{"NewUserRefuses", true, std::nullopt, false, false, false, false},
                      StartCase{"ReturningUserRefused", true, false, false, false, true, false},
                      StartCase{"SdkInitialisationFails", true, true, false, true, true, false},
                      StartCase{"ConsentGatheringFails", true, std::nullopt, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A second Initialize (a scene that initialises again, an invoker beside the menu) replaces the
// manager; every caller still hears once that advertising is ready, and the newest manager's ads
// load. Parameter: whether the SDK had finished starting before the second call.
class SecondInitialize : public AdsManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SecondInitialize, CompletesEveryCallerOnce) {
    const bool sdkReadyFirst = GetParam();
    StoreConsent(true);
    int first = 0;
    int second = 0;
    AdsManager::Initialize(*context, [&first] { ++first; });
    ASSERT_EQ(AdsManager::IsInitialized(), std::optional<bool>(false)) << "the SDK is starting";
    if (sdkReadyFirst) {
        ASSERT_TRUE(StepUntil([&] { return first == 1; }));
    }
    AdsManager::Initialize(*context, [&second] { ++second; });
    host.AdvanceSeconds(2.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(AdsManager::IsInitialized(), std::optional<bool>(true));
    LoadInterstitial();
}

INSTANTIATE_TEST_SUITE_P(Timings, SecondInitialize, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? "AfterTheSdkIsReady" : "WhileTheSdkStarts";
});

TEST_F(AdsManagerTest, SetsUpTheSdkWithTestDevicesAGRatingAndMainThreadEvents) {
    InitializeReady();
    const auto configuration = Platform::Ads::MobileAds::GetRequestConfiguration();
    EXPECT_EQ(configuration.TestDeviceIds, (std::vector<std::string>{"TEST-DEVICE-1", "TEST-DEVICE-2"}));
    EXPECT_EQ(configuration.MaxAdContentRating, Platform::Ads::MaxAdContentRating::G);
    EXPECT_TRUE(Platform::Ads::MobileAds::RaiseAdEventsOnMainThread());
    EXPECT_TRUE(Network().iosAppPauseOnBackground);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "AdsManager: AdsConsentManager.CanRequestAds: True"));
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "AdsManager: Consent status: Obtained"));
}

TEST_F(AdsManagerTest, MissingSettingsAssetMeansNoAdsButTheCallerGoesOn) {
    host.Runtime().Resources().RegisterText("AdSettings", "{ not json");
    AdsManager::Initialize(*context, [this] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(AdsManager::AdsEnabled());
}

// ---- interstitials

TEST_F(AdsManagerTest, InterstitialMutesTheAppWhileItShowsAndRestoresItsVolumeAfter) {
    InitializeReady();
    host.SetLocalNow(At(12, 0, 0));
    Platform::AudioListener::SetVolume(0.7f);
    LoadInterstitial();
    std::vector<std::thread::id> closedOn;
    AdsManager::ShowInterstitialAd([&] { closedOn.push_back(std::this_thread::get_id()); });
    host.Step();
    EXPECT_EQ(Platform::AudioListener::GetVolume(), 0.0f);
    EXPECT_TRUE(closedOn.empty());
    CloseFullScreenAd();
    ASSERT_TRUE(StepUntil([&] { return !closedOn.empty(); }, 0.5));
    EXPECT_EQ(closedOn, std::vector<std::thread::id>{mainThread});
    EXPECT_FLOAT_EQ(Platform::AudioListener::GetVolume(), 0.7f);
    const auto stored = Platform::DateTime::ParseExact(Platform::PlayerPrefs::GetString("recent_ins_ad_time"),
                                                       "yyyyMMdd_HH:mm:ss");
    ASSERT_TRUE(stored);
    EXPECT_NEAR(stored->SecondsSince(At(12, 0, 0)), 4.0, 1.5);  // the count-down and the frames of the close
    // Every status line of the cycle came on the main thread, in the order of the ad's life.
    EXPECT_FALSE(logs.ContainsPart(LogLevel::Error, "off the main thread"));
    const std::vector<std::string> expected{
        "InsGame: Interstitial ad loaded.",
        "InsGame: Interstitial ad opening.",
        "InsGame: Interstitial ad recorded an impression.",
        "InsGame: Interstitial ad received a paid event. (currency: USD, value: 1250",
        "InsGame: Interstitial ad closed.",
    };
    EXPECT_EQ(InfoLinesStartingWith("InsGame: "), expected);
}

// Two shows of one loaded ad (a double tap on Start, a restart pressed twice): the ad on screen
// keeps its caller and, for an interstitial, the silence until it closes; the second show is
// refused at once. A holder removed while its ad is on screen still calls its caller back.
TEST_F(AdsManagerTest, ASecondShowWhileAnAdIsOnScreenIsRefusedAndEachCallerIsCalledOnce) {
    struct Format {
        const char* name;
        std::function<void()> load;
        std::function<void(std::function<void()>)> show;
        std::function<void()> destroy;
        bool mutes;
        const char* refusal;
    };
    InitializeReady();
    const std::vector<Format> formats{
        {"interstitial", [this] { LoadInterstitial(); },
         [](std::function<void()> closed) { AdsManager::ShowInterstitialAd(std::move(closed)); },
         [] { AdsManager::DestroyInterstitialAd(); }, true,
         "AdsManager: Cannot show interstitial ad: one is already on screen."},
        {"rewarded",
         [this] {
             AdsManager::RequestRewardedAd("Reward");
             ASSERT_TRUE(StepUntil([] { return AdsManager::IsRewardedAdAvailable(); }));
         },
         [](std::function<void()> closed) {
             AdsManager::ShowRewardedAd([](const Platform::Ads::Reward&) {}, std::move(closed));
         },
         [] { AdsManager::DestroyRewardedAd(); }, false,
         "AdsManager: Cannot show rewarded ad: one is already on screen."},
    };
    for (const Format& format : formats) {
        for (bool closeByHolderRemoval : {false, true}) {
            SCOPED_TRACE(std::string(format.name) + (closeByHolderRemoval ? ", holder removed" : ", closed"));
            Platform::AudioListener::SetVolume(0.7f);
            logs.Clear();
            format.load();
            int first = 0;
            int second = 0;
            format.show([&first] { ++first; });
            host.Step();
            format.show([&second] { ++second; });
            EXPECT_EQ(second, 1) << "refused at once";
            EXPECT_TRUE(logs.Contains(LogLevel::Warning, format.refusal));
            host.AdvanceSeconds(1.0);
            EXPECT_EQ(first, 0) << "the first ad is still on screen";
            ASSERT_NE(host.Scene().FindFirstObjectOfType<Platform::Ads::FullScreenAdView>(), nullptr);
            if (format.mutes) {
                EXPECT_EQ(Platform::AudioListener::GetVolume(), 0.0f) << "silent under the ad";
            }
            if (closeByHolderRemoval) {
                format.destroy();
            } else {
                CloseFullScreenAd();
            }
            StepUntil([&first] { return first > 0; }, 0.5);
            host.AdvanceSeconds(0.5);
            EXPECT_EQ(first, 1);
            EXPECT_EQ(second, 1);
            EXPECT_FLOAT_EQ(Platform::AudioListener::GetVolume(), 0.7f);
            EXPECT_EQ(host.Scene().FindFirstObjectOfType<Platform::Ads::FullScreenAdView>(), nullptr);
            if (!closeByHolderRemoval) format.destroy();
            host.Step();
        }
    }
}

TEST_F(AdsManagerTest, EveryWayAnInterstitialCannotShowStillClosesRestoresSoundAndStoresTheTime) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        const char* line;
    };
    InitializeReady();
    const std::vector<Case> cases{
        {"still loading", [] { AdsManager::RequestInterstitialAd("InsGame"); },
         "interstitialAd is not ready yet."},
        {"fails to show",
         [this] {
             LoadInterstitial();
             Network().Settings().showFails = true;
         },
         "InsGame: Interstitial ad failed to show with error: The test network failed to present the ad."},
        {"unknown placement", [] { AdsManager::RequestInterstitialAd("NoSuchPlacement"); },
         "interstitialAd is not ready yet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::PlayerPrefs::DeleteKey("recent_ins_ad_time");
        Network().Settings().showFails = false;
        logs.Clear();
        c.prepare();
        int closed = 0;
        AdsManager::ShowInterstitialAd([&] { ++closed; });
        StepUntil([&] { return closed > 0; }, 0.5);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(Platform::AudioListener::GetVolume(), 1.0f);
        EXPECT_TRUE(Platform::PlayerPrefs::HasKey("recent_ins_ad_time"));
        EXPECT_TRUE(logs.ContainsPart(LogLevel::Error, c.line) || logs.ContainsPart(LogLevel::Info, c.line));
        AdsManager::DestroyInterstitialAd();
        host.Step();
    }
}

TEST_F(AdsManagerTest, WithAdsDisabledOrNoHolderTheCallerIsCalledBackAtOnce) {
    AdSettings disabled;
    disabled.AdEnabled = false;
    for (bool enabled : {false, true}) {
        if (enabled) {
            InitializeReady();
        } else {
            AdsManager::Initialize(*context, disabled, [] {});
        }
        int closed = 0, rewardClosed = 0;
        AdsManager::ShowInterstitialAd([&] { ++closed; });
        AdsManager::ShowRewardedAd([](Platform::Ads::Reward) {}, [&] { ++rewardClosed; });
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(rewardClosed, 1);
        EXPECT_FALSE(AdsManager::IsInterstitialAdAvailable());
        EXPECT_EQ(logs.Contains(LogLevel::Warning,
                                "AdsManager: Cannot show interstitial ad: interstitialAdBehavior = "),
                  enabled);
        EXPECT_EQ(logs.Contains(LogLevel::Error,
                                "AdsManager: Cannot show rewarded ad because rewardedAdBehavior is null!"),
                  enabled);
    }
}

TEST_F(AdsManagerTest, RequestingTheSamePlacementTwiceReplacesTheHolder) {
    InitializeReady();
    AdsManager::RequestInterstitialAd("InsGame");
    InterstitialAdBehavior* first = AdsManager::InterstitialHolder();
    Platform::Handle<InterstitialAdBehavior> firstHandle = first;
    AdsManager::RequestInterstitialAd("InsGame");
    EXPECT_TRUE(logs.Contains(LogLevel::Warning,
                              "AdsManager: InterstitialAdBehavior already exists.The existing will be "
                              "destroy before create new one."));
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "AdsManager: Destroy interstitial ad InsGame"));
    EXPECT_NE(AdsManager::InterstitialHolder(), first);
    host.Step();
    EXPECT_FALSE(firstHandle);
    ASSERT_TRUE(StepUntil([] { return AdsManager::IsInterstitialAdAvailable(); }));
    EXPECT_EQ(AdsManager::InterstitialHolder()->gameObject().name(), "InsGame");
}

// ---- the frequency cap

TEST_F(AdsManagerTest, FrequencyCapLetsAnAdThroughOnlyAfterMoreThanTheCap) {
    struct Case {
        const char* stored;  // null: nothing stored yet
        Platform::DateTime now;
        bool shows;
    };
    InitializeReady();
    const std::vector<Case> cases{
        {"20240131_12:00:00", At(12, 1, 59), false},
        {"20240131_12:00:00", At(12, 2, 0), false},
        {"20240131_12:00:00", At(12, 2, 1), true},
        {"20240131_12:00:00", At(11, 0, 0), false},  // the clock was set back
        {"20240131_12:00:00", At(12, 1, 0).AddSeconds(60.5), true},
        {nullptr, At(12, 0, 0), true},
        {"31/01/2024 12:00", At(12, 0, 0), true},  // damaged: read as the default
        {"20240131_25:00:00", At(12, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        if (c.stored) {
            Platform::PlayerPrefs::SetString("recent_ins_ad_time", c.stored);
        } else {
            Platform::PlayerPrefs::DeleteKey("recent_ins_ad_time");
        }
        LoadInterstitial();
        host.SetLocalNow(c.now);
        logs.Clear();
        int closed = 0;
        AdsManager::ShowInterstitialAdWithFrequencyCapping([&] { ++closed; }, 2);
        const bool refused =
            logs.Contains(LogLevel::Warning, "AdsManager: Cannot show ins ad: Frequency capping LIMITED.");
        EXPECT_EQ(!refused, c.shows);
        if (c.shows) {
            EXPECT_EQ(closed, 0);
            CloseFullScreenAd();
            ASSERT_TRUE(StepUntil([&] { return closed == 1; }, 0.5));
        } else {
            EXPECT_EQ(closed, 1) << "a refused show calls back at once";
        }
        const bool damaged =
            c.stored != nullptr && !Platform::DateTime::ParseExact(c.stored, "yyyyMMdd_HH:mm:ss");
        EXPECT_EQ(logs.ContainsPart(LogLevel::Warning, "is not in the form yyyyMMdd_HH:mm:ss"), damaged);
        AdsManager::DestroyInterstitialAd();
        host.Step();
    }
}

// ---- holders, placements, units

TEST_F(AdsManagerTest, MissingTemplatesAndPlacementsAreLoggedNeverFatal) {
    InitializeReady();
    AdsManager::RequestBannerAd("NoSuchBanner");
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Ad unit name 'NoSuchBanner' does NOT exists in AdSettings!"));
    EXPECT_EQ(AdsManager::BannerHolder(), nullptr);

    // An interstitial with an unknown name keeps an empty holder that can never show.
    AdsManager::RequestInterstitialAd("NoSuchIns");
    ASSERT_NE(AdsManager::InterstitialHolder(), nullptr);
    host.AdvanceSeconds(1.0);
    EXPECT_FALSE(AdsManager::IsInterstitialAdAvailable());

    // Without the templates, an error line and no holder.
    Platform::HeadlessHost bare;
    bare.Runtime().Resources().RegisterText("AdSettings", AdsTesting::GameAdSettings);
    auto& menu = bare.Scene().CreateObject("Menu").AddComponent<AdsTesting::Context>();
    AdSettings settings = *Platform::Resources::LoadSettings<AdSettings>("AdSettings");
    AdsManager::Initialize(menu, settings, [] {});
    AdsManager::RequestBannerAd("BannerGame");
    AdsManager::RequestInterstitialAd("InsGame");
    AdsManager::RequestRewardedAd("Reward");
    for (const char* line :
         {"Error: Prefabs/BannerAdBehavior prefab not found!",
          "AdsManager: Cannot load banner ad because bannerAdBehavior is null!",
          "Error: Prefabs/InterstitialAdBehavior prefab not found!",
          "AdsManager: Cannot load interstitial ad because interstitialAdBehavior is null!",
          "Error: Prefabs/RewardAdBehavior prefab not found!",
          "AdsManager: Cannot load rewarded ad because rewardedAdBehavior is null!"}) {
        EXPECT_TRUE(logs.Contains(LogLevel::Error, line)) << line;
    }
    EXPECT_EQ(AdsManager::BannerHolder(), nullptr);
    int closed = 0;
    AdsManager::ShowInterstitialAd([&] { ++closed; });
    EXPECT_EQ(closed, 1);

    // A template that lacks its placement: the copy goes again, with an error line.
    bare.Runtime().Resources().RegisterTemplate("Prefabs/BannerAdBehavior",
                                                {"BannerAdBehavior", [](auto&) {}});
    AdsManager::RequestBannerAd("BannerGame");
    EXPECT_TRUE(
        logs.Contains(LogLevel::Error, "Error: Prefabs/BannerAdBehavior prefab has no placement component!"));
    EXPECT_EQ(AdsManager::BannerHolder(), nullptr);
    bare.Step();
    EXPECT_EQ(bare.Scene().Find("BannerGame"), nullptr);
}

TEST_F(AdsManagerTest, EachPlatformLoadsItsOwnUnitId) {
    struct Case {
        Platform::RuntimePlatform platform;
        const char* unitId;
    };
    InitializeReady();
    for (const Case& c :
         {Case{Platform::RuntimePlatform::LinuxPlayer, "unused"},
          Case{Platform::RuntimePlatform::Android, "ca-app-pub-7531598246013579/2020200001"},
          Case{Platform::RuntimePlatform::IPhonePlayer, "ca-app-pub-7531598246013579/2020200002"}}) {
        host.Runtime().AppInfo().platform = c.platform;
        LoadInterstitial();
        EXPECT_EQ(AdsManager::InterstitialHolder()->interstitialAd->AdUnitId(), c.unitId);
        EXPECT_EQ(AdsManager::InterstitialHolder()->interstitialAd->Request().Keywords,
                  std::vector<std::string>{"InsGame"});
    }
    host.Runtime().AppInfo().platform = Platform::RuntimePlatform::LinuxPlayer;
}

TEST_F(AdsManagerTest, WithoutDetailsOnlyTheRewardedLoadLineIsWritten) {
    StoreConsent(true);
    AdSettings settings = *Platform::Resources::LoadSettings<AdSettings>("AdSettings");
    settings.ShowDetailsLog = false;
    AdsManager::Initialize(*context, settings, [this] { ++completions; });
    ASSERT_TRUE(StepUntil([this] { return completions > 0; }));
    LoadInterstitial();
    int closed = 0;
    AdsManager::ShowInterstitialAd([&] { ++closed; });
    CloseFullScreenAd();
    ASSERT_TRUE(StepUntil([&] { return closed == 1; }, 0.5));
    AdsManager::RequestRewardedAd("Reward");
    ASSERT_TRUE(StepUntil([] { return AdsManager::IsRewardedAdAvailable(); }));
    EXPECT_TRUE(InfoLinesStartingWith("InsGame: ").empty());
    EXPECT_TRUE(InfoLinesStartingWith("Reward: ").empty());
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Rewarded ad loaded."));
}

// ---- rewarded

TEST_F(AdsManagerTest, RewardedAdRewardsAWatcherOnceAndClosesForEveryone) {
    InitializeReady();
    Network().Settings().closeCountdownSeconds = 1.0;
    Network().Settings().rewardCountdownSeconds = 4.0;
    for (bool watchToTheEnd : {true, false}) {
        AdsManager::RequestRewardedAd("Reward");
        ASSERT_TRUE(StepUntil([] { return AdsManager::IsRewardedAdAvailable(); }));
        std::vector<Platform::Ads::Reward> rewards;
        std::vector<std::thread::id> callbacksOn;
        int closed = 0;
        AdsManager::ShowRewardedAd(
            [&](Platform::Ads::Reward reward) {
                rewards.push_back(reward);
                callbacksOn.push_back(std::this_thread::get_id());
            },
            [&] {
                ++closed;
                callbacksOn.push_back(std::this_thread::get_id());
            });
        EXPECT_EQ(Platform::AudioListener::GetVolume(), 1.0f) << "rewarded ads leave the sound alone";
        host.AdvanceSeconds(watchToTheEnd ? 4.5 : 2.0);
        CloseFullScreenAd();
        ASSERT_TRUE(StepUntil([&] { return closed == 1; }, 0.5));
        EXPECT_EQ(rewards.size(), watchToTheEnd ? 1U : 0U);
        for (auto id : callbacksOn)
            EXPECT_EQ(id, mainThread);
        if (watchToTheEnd) {
            // Every status line of the cycle, in the order of the ad's life.
            const std::vector<std::string> expected{
                "Reward: Load ad",
                "Reward: Rewarded ad full screen content opened.",
                "Reward: Rewarded ad recorded an impression.",
                "Reward: Rewarded ad paid 1250 USD.",
                "Reward: Rewarded ad rewarded the user. Type: coins, amount: 10.",
                "Reward: Rewarded ad full screen content closed.",
            };
            EXPECT_EQ(InfoLinesStartingWith("Reward: "), expected);
        }
        AdsManager::DestroyRewardedAd();
    }
    AdsManager::DestroyRewardedAd();
    EXPECT_TRUE(logs.Contains(LogLevel::Warning,
                              "AdsManager: Cannot destroy rewarded ad because rewardedAdBehavior is null!"));
}

// ---- banners

TEST_F(AdsManagerTest, BannerShowsOnceLoadedReloadsInPlaceAndGoesWithItsHolder) {
    InitializeReady();
    AdsManager::RequestBannerAd("BannerGame", BannerPosition::TOP, BannerAdSize::ADAPTIVE_BANNER);
    BannerAdBehavior* banner = AdsManager::BannerHolder();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->gameObject().name(), "BannerGame");
    ASSERT_TRUE(StepUntil([&] { return banner->bannerView && banner->bannerView->IsShowing(); }));
    // The view is up in the frame the answer arrives; its events reach the placement next frame.
    host.Step();
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "BannerGame: Banner ad loaded."));
    EXPECT_TRUE(logs.Contains(LogLevel::Info,
                              "BannerGame: Banner ad received a paid event. (currency: USD, value: 1250"));

    // Loading again: the old view goes, a new one loads.
    auto first = banner->bannerView;
    banner->Load();
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "BannerGame: Destroy"));
    EXPECT_TRUE(first->IsDestroyed());
    ASSERT_TRUE(StepUntil([&] { return banner->bannerView->IsShowing(); }));

    auto shown = banner->bannerView;
    AdsManager::DestroyBannerAd();
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "AdsManager: Destroy banner ad BannerGame"));
    host.Step();
    EXPECT_FALSE(shown->IsShowing());
    EXPECT_EQ(host.Scene().FindFirstObjectOfType<Platform::Ads::BannerAdView>(), nullptr);
    AdsManager::DestroyBannerAd();
    EXPECT_TRUE(logs.Contains(LogLevel::Warning,
                              "AdsManager: Cannot destroy banner ad because bannerAdBehavior is null!"));
}

TEST_F(AdsManagerTest, InvokerInitialisesAndRequestsItsOwnPlacementNames) {
    StoreConsent(true);
    auto& invoker = host.Scene().CreateObject("Invoker").AddComponent<AdsManagerInvoker>();
    invoker.Initialize();
    ASSERT_TRUE(StepUntil([] { return AdsManager::IsInitialized() == std::optional<bool>(true); }));
    invoker.RequestBannerAdGame();
    invoker.RequestInterstitialAdMenu();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Ad unit name 'banner_game' does NOT exists in AdSettings!"));
    EXPECT_EQ(AdsManager::InterstitialHolder()->gameObject().name(), "ins_menu");
}

}  // namespace
