#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "AdsFixture.h"
#include "Platform/Application/Screen.h"
#include "Platform/Runtime/Time.h"
#include "Platform/Services/Ads/AdSimulatorSettings.h"
#include "Platform/Services/Ads/BannerAdView.h"
#include "Platform/Services/Ads/BannerView.h"
#include "Platform/Services/Ads/FullScreenAdView.h"
#include "Platform/Services/Ads/InterstitialAd.h"
#include "Platform/Services/Ads/MobileAds.h"
#include "Platform/Services/Ads/RewardedAd.h"
#include "Platform/Services/Ads/TestAdUnitIds.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"

using namespace Platform::Ads;
using AdsTesting::AdsTest;

namespace {

class AdNetworkTest : public AdsTest {
  protected:
    void InitializeSdk() {
        bool ready = false;
        MobileAds::Initialize(
            [&ready](std::optional<InitializationStatus> status) { ready = status.has_value(); });
        ASSERT_TRUE(StepUntil([&] { return ready; }));
    }

    // Loads an interstitial and waits for the answer.
    std::pair<std::shared_ptr<InterstitialAd>, std::optional<AdError>> LoadInterstitial(
        double waitSeconds = 2.0) {
        std::shared_ptr<InterstitialAd> loaded;
        std::optional<AdError> failure;
        bool answered = false;
        InterstitialAd::Load("unused", AdRequest{{"InsGame"}},
                             [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                                 loaded = std::move(ad);
                                 failure = std::move(error);
                                 answered = true;
                             });
        StepUntil([&] { return answered; }, waitSeconds);
        return {loaded, failure};
    }
};

struct FillCase {
    const char* mode;
    bool fills;
    const char* message;  // of the error, when it does not fill
};

void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.mode;
}

class LoadOutcome : public AdNetworkTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(LoadOutcome, AnswersEachFormatAsTheSimulatorSays) {
    const FillCase& c = GetParam();
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    InitializeSdk();
    ASSERT_TRUE(Network().Settings().ApplyMode(c.mode));
    Network().Settings().slowLatencySeconds = 3.0;

    auto [interstitial, interstitialError] = LoadInterstitial(Network().Settings().LoadLatency() + 0.2);
    EXPECT_EQ(interstitial != nullptr, c.fills);
    EXPECT_EQ(interstitialError.has_value(), !c.fills);
    if (interstitialError) {
        EXPECT_EQ(interstitialError->GetMessage(), c.message);
    }
    if (interstitial) {
        EXPECT_TRUE(interstitial->CanShowAd());
    }

    bool rewardedAnswered = false;
    std::shared_ptr<RewardedAd> rewarded;
    RewardedAd::Load("unused", {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError>) {
        rewarded = std::move(ad);
        rewardedAnswered = true;
    });
    auto banner = std::make_shared<BannerView>("unused", AdSize::Banner(), AdPosition::Top);
    bool bannerLoaded = false;
    std::optional<AdError> bannerError;
    banner->OnBannerAdLoaded.AddListener([&] { bannerLoaded = true; });
    banner->OnBannerAdLoadFailed.AddListener([&](AdError error) { bannerError = error; });
    banner->LoadAd({});
    ASSERT_TRUE(StepUntil([&] { return rewardedAnswered && (bannerLoaded || bannerError); }, 4.0));
    EXPECT_EQ(rewarded != nullptr, c.fills);
    EXPECT_EQ(bannerLoaded, c.fills);
    EXPECT_EQ(banner->IsShowing(), c.fills);
    if (bannerError) {
        EXPECT_EQ(bannerError->GetMessage(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, LoadOutcome,
                         ::testing::Values(FillCase{"fill", true, ""}, FillCase{"slow", true, ""},
                                           FillCase{"nofill", false, "No fill."},
                                           FillCase{"error", false,
                                                    "Network error: the test network refused the request."}),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST_F(AdNetworkTest, AnswersAfterTheLatencyOfRealTimeEvenAtTimeScaleZero) {
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    InitializeSdk();
    Network().Settings().ApplyMode("slow");
    Network().Settings().slowLatencySeconds = 2.0;
    Platform::Time::SetTimeScale(0.0f);
    bool answered = false;
    InterstitialAd::Load("unused", {}, [&](auto, auto) { answered = true; });
    host.AdvanceSeconds(1.9);
    EXPECT_FALSE(answered);
    host.AdvanceSeconds(0.2);
    EXPECT_TRUE(answered);
    Platform::Time::SetTimeScale(1.0f);
}

TEST_F(AdNetworkTest, RefusesLoadsBeforeTheSdkIsInitialised) {
    auto [ad, error] = LoadInterstitial();
    EXPECT_EQ(ad, nullptr);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->GetMessage(), "The ads SDK is not initialized.");
}

TEST_F(AdNetworkTest, InitialisationFailsWithoutAStatusWhenToldTo) {
    Network().Settings().ApplyMode("initerror");
    bool answered = false;
    std::optional<InitializationStatus> got;
    MobileAds::Initialize([&](std::optional<InitializationStatus> status) {
        got = status;
        answered = true;
    });
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    EXPECT_FALSE(got.has_value());
    EXPECT_FALSE(MobileAds::IsInitialized());
}

TEST_F(AdNetworkTest, RaisesEventsOnItsWorkerThreadUnlessAskedForTheMainThread) {
    for (bool onMain : {false, true}) {
        MobileAds::SetRaiseAdEventsOnMainThread(onMain);
        std::thread::id raisedOn;
        bool answered = false;
        MobileAds::Initialize([&](auto) {
            raisedOn = std::this_thread::get_id();
            answered = true;
        });
        ASSERT_TRUE(StepUntil([&] { return answered; }));
        EXPECT_EQ(raisedOn == mainThread, onMain) << "main-thread events " << onMain;
    }
}

TEST_F(AdNetworkTest, InterstitialCoversTheScreenTakesTouchesAndClosesOnlyAfterItsCountDown) {
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    InitializeSdk();
    Network().Settings().closeCountdownSeconds = 3.0;
    // A game button under the ad.
    auto& canvasObject = host.Scene().CreateObject("GameCanvas");
    canvasObject.AddComponent<Platform::UI::Canvas>();
    auto& buttonObject = host.Scene().CreateObject("Play", canvasObject);
    buttonObject.AddComponent<Platform::UI::RectTransform>().Stretch();
    buttonObject.AddComponent<Platform::UI::Image>();
    auto& gameButton = buttonObject.AddComponent<Platform::UI::Button>();
    int gameClicks = 0;
    gameButton.onClick.AddListener([&] { ++gameClicks; });

    auto [ad, error] = LoadInterstitial();
    ASSERT_TRUE(ad);
    int opened = 0, closed = 0, impressions = 0;
    ad->OnAdFullScreenContentOpened.AddListener([&] { ++opened; });
    ad->OnAdImpressionRecorded.AddListener([&] { ++impressions; });
    ad->OnAdFullScreenContentClosed.AddListener([&] { ++closed; });
    Platform::Time::SetTimeScale(0.0f);  // a paused game: the count-down runs on real time
    ad->Show();
    EXPECT_FALSE(ad->CanShowAd());
    host.Step();
    host.Step();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(impressions, 1);
    FullScreenAdView* view = ad->View();
    ASSERT_NE(view, nullptr);

    // The backdrop spans the screen; a touch anywhere reaches the ad, not the game.
    auto* backdrop = view->gameObject()
                         .transform()
                         .children()
                         .front()
                         ->gameObject()
                         .GetComponent<Platform::UI::RectTransform>();
    const auto area = backdrop->ScreenRect();
    EXPECT_EQ(area.width, static_cast<float>(Platform::Screen::width()));
    EXPECT_EQ(area.height, static_cast<float>(Platform::Screen::height()));
    host.PressPointer({100, 100});
    host.Step();
    host.ReleasePointer({100, 100});
    host.Step();
    EXPECT_EQ(gameClicks, 0);

    // The close control is there but dead until three seconds of real time have passed.
    Click(view->CloseButton());
    EXPECT_EQ(ad->View(), view);
    EXPECT_EQ(closed, 0);
    EXPECT_NE(view->CountdownText().find("Close in"), std::string::npos);
    host.AdvanceSeconds(3.0);
    Click(view->CloseButton());
    ASSERT_TRUE(StepUntil([&] { return closed == 1; }, 0.5));
    EXPECT_EQ(ad->View(), nullptr);
    Platform::Time::SetTimeScale(1.0f);
}

TEST_F(AdNetworkTest, AFullScreenAdAnswersTheUiHitTestAndPausesTheAppOnIos) {
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    MobileAds::SetiOSAppPauseOnBackground(true);
    InitializeSdk();
    for (auto platform : {Platform::RuntimePlatform::IPhonePlayer, Platform::RuntimePlatform::Android}) {
        host.Runtime().AppInfo().platform = platform;
        auto [ad, error] = LoadInterstitial();
        ASSERT_TRUE(ad);
        // Game code that reads the pointer itself asks the UI hit test first; the ad answers it everywhere.
        const Platform::Vector2 corner{1, 1};
        EXPECT_FALSE(Platform::UI::EventSystem::IsPointerOverUI(host.Scene(), corner));
        ad->Show();
        EXPECT_TRUE(Platform::UI::EventSystem::IsPointerOverUI(host.Scene(), corner));
        EXPECT_EQ(host.Runtime().IsApplicationPaused(), platform == Platform::RuntimePlatform::IPhonePlayer);
        host.AdvanceSeconds(Network().Settings().closeCountdownSeconds);
        ASSERT_NE(ad->View(), nullptr);
        ad->View()->Close();
        EXPECT_FALSE(host.Runtime().IsApplicationPaused());
        host.Step();
    }
    host.Runtime().AppInfo().platform = Platform::RuntimePlatform::LinuxPlayer;
}

TEST_F(AdNetworkTest, FullScreenShowFailsWhenToldToOrWhenShownTwice) {
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    InitializeSdk();
    struct Case {
        bool showFails;
        int shows;
        const char* message;
    };
    for (const Case& c : {Case{true, 1, "The test network failed to present the ad."},
                          Case{false, 2, "The ad has already been shown."}}) {
        Network().Settings().showFails = c.showFails;
        auto [ad, error] = LoadInterstitial();
        ASSERT_TRUE(ad);
        std::optional<AdError> failed;
        ad->OnAdFullScreenContentFailed.AddListener([&](AdError e) { failed = e; });
        for (int i = 0; i < c.shows; ++i)
            ad->Show();
        ASSERT_TRUE(StepUntil([&] { return failed.has_value(); }, 0.5)) << c.message;
        EXPECT_EQ(failed->GetMessage(), c.message);
        if (c.showFails) {
            EXPECT_EQ(ad->View(), nullptr);
        }
        ad->Destroy();
        host.Step();
    }
}

TEST_F(AdNetworkTest, RewardedGrantsTheRewardOnlyWhenItsCountDownEnds) {
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    InitializeSdk();
    Network().Settings().closeCountdownSeconds = 2.0;
    Network().Settings().rewardCountdownSeconds = 5.0;
    for (double watched : {3.0, 5.5}) {
        std::shared_ptr<RewardedAd> ad;
        RewardedAd::Load("unused", {},
                         [&](std::shared_ptr<RewardedAd> loaded, auto) { ad = std::move(loaded); });
        ASSERT_TRUE(StepUntil([&] { return ad != nullptr; }));
        std::optional<Reward> reward;
        bool closed = false;
        ad->OnAdFullScreenContentClosed.AddListener([&] { closed = true; });
        ad->Show([&](Reward r) { reward = r; });
        host.AdvanceSeconds(watched);
        ASSERT_NE(ad->View(), nullptr);
        ad->View()->Close();
        ASSERT_TRUE(StepUntil([&] { return closed; }, 0.5));
        EXPECT_EQ(reward.has_value(), watched > 5.0) << "watched " << watched << " s";
        if (reward) {
            EXPECT_EQ(reward->Type, "coins");
            EXPECT_EQ(reward->Amount, 10.0);
        }
    }
}

TEST(AdSize, AdaptiveHeightFollowsTheWidthWithinPhoneLimits) {
    struct Case {
        float width;
        float screenHeight;
        int height;
    };
    for (const Case& c : {Case{320, 640, 50}, Case{300, 640, 50}, Case{375, 812, 59}, Case{414, 896, 65},
                          Case{768, 1024, 90}, Case{812, 375, 56}}) {
        EXPECT_EQ(AdSize::AdaptiveHeight(c.width, c.screenHeight), c.height)
            << c.width << " x " << c.screenHeight;
    }
}

TEST_F(AdNetworkTest, BannerSitsAtItsEdgeInsideTheSafeAreaAtFullWidth) {
    ASSERT_TRUE(host.SimulateDevice("iPhoneX"));  // 1125 x 2436 pixels, ratio 3, notch 44, home bar 34 points
    const Platform::Rect safe = Platform::Screen::safeArea();
    struct Case {
        AdSize size;
        AdPosition position;
        Platform::Rect expected;
    };
    const float adaptive = 59 * 3;
    for (const Case& c :
         {Case{AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth),
               AdPosition::Top,
               {safe.x, safe.yMax() - adaptive, safe.width, adaptive}},
          Case{AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth),
               AdPosition::Bottom,
               {safe.x, safe.y, safe.width, adaptive}},
          Case{AdSize::Banner(),
               AdPosition::Top,
               {std::round(safe.x + (safe.width - 960) / 2), safe.yMax() - 150, 960, 150}}}) {
        const Platform::Rect got = BannerAdView::Layout(c.size, c.position);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
    }
    EXPECT_EQ(safe.yMax(), 2436.0f - 44 * 3);
}

TEST(TestAdUnitIds, HaveTheUsualFormOfAdNetworkIds) {
    for (std::string_view id : {TestAdUnitIds::AppId, TestAdUnitIds::BannerAndroid, TestAdUnitIds::BannerIos,
                                TestAdUnitIds::InterstitialAndroid, TestAdUnitIds::InterstitialIos,
                                TestAdUnitIds::RewardedAndroid, TestAdUnitIds::RewardedIos}) {
        ASSERT_EQ(id.size(), 38U) << id;
        EXPECT_EQ(id.substr(0, 11), "ca-app-pub-") << id;
        EXPECT_EQ(id.substr(11, 16).find_first_not_of("0123456789"), std::string_view::npos) << id;
        EXPECT_TRUE(id[27] == '/' || id[27] == '~') << id;
        EXPECT_EQ(id.substr(28).find_first_not_of("0123456789"), std::string_view::npos) << id;
    }
}

TEST(AdSimulatorSettings, ReadsModesAndTheSettingsAsset) {
    AdSimulatorSettings settings;
    EXPECT_TRUE(settings.ApplyMode("nofill"));
    EXPECT_EQ(settings.fill, AdSimulatorSettings::Fill::NoFill);
    EXPECT_TRUE(settings.ApplyMode("showerror"));
    EXPECT_TRUE(settings.showFails);
    EXPECT_FALSE(settings.ApplyMode("sometimes"));
    EXPECT_EQ(settings.fill, AdSimulatorSettings::Fill::NoFill);

    auto parsed = nlohmann::json::parse(R"({"fill": "slow", "slowLatencySeconds": 4, "rewardType": "gems"})")
                      .get<AdSimulatorSettings>();
    EXPECT_EQ(parsed.fill, AdSimulatorSettings::Fill::Slow);
    EXPECT_EQ(parsed.LoadLatency(), 4.0);
    EXPECT_EQ(parsed.rewardType, "gems");
    for (const char* bad :
         {R"({"fill": "always"})", R"({"loadLatencySeconds": -1})", R"({"showFails": "yes"})", "[]"}) {
        EXPECT_ANY_THROW((void)nlohmann::json::parse(bad).get<AdSimulatorSettings>()) << bad;
    }
}

}  // namespace
