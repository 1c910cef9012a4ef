#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Backends/Sdl/PngFile.h"
#include "Platform/Backends/Sdl/SdlHost.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Log/Log.h"
#include "Platform/Services/Ads/BannerView.h"
#include "Platform/Services/Ads/InterstitialAd.h"
#include "Platform/Services/Ads/MobileAds.h"
#include "Platform/Services/Ads/TestAdCreative.h"
#include "Platform/Services/Ads/TestAdNetwork.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

using namespace Platform;

namespace {

constexpr Color32 GameColour{255, 0, 255, 255};

// An offscreen window simulating an iPhone X (375 x 812 points at one pixel per point offscreen:
// a 44-point notch strip and a 34-point home bar) with a game screen of one colour under the ads.
class AdsPixels : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStandardErrorEnabled(false);
        SdlCommandLine options;
        options.offscreen = true;
        options.audio = false;
        options.device = "iPhoneX";
        host = std::make_unique<SdlHost>(options, "ads pixels");
        ASSERT_TRUE(host->Ok()) << host->Error();
        auto& canvas = host->Scene().CreateObject("Game");
        canvas.AddComponent<UI::Canvas>();
        auto& fill = host->Scene().CreateObject("Fill", canvas);
        fill.AddComponent<UI::RectTransform>().Stretch();
        fill.AddComponent<UI::Image>().color = GameColour.ToColor();
        Ads::MobileAds::SetRaiseAdEventsOnMainThread(true);
        bool ready = false;
        Ads::MobileAds::Initialize([&ready](auto status) { ready = status.has_value(); });
        Frames(20);
        ASSERT_TRUE(ready);
    }
    void TearDown() override {
        host.reset();
        Log::SetStandardErrorEnabled(true);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            host->Frame(1.0 / 60.0);
    }

    std::shared_ptr<Texture> Screenshot(const std::string& name) {
        const auto path =
            (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".png"))
                .string();
        std::string error;
        EXPECT_TRUE(host->Backend().SaveScreenshot(path, &error)) << error;
        auto image = PngFile::Read(path, &error);
        EXPECT_TRUE(image) << error;
        std::filesystem::remove(path);
        return image;
    }

    static bool Near(Color32 a, Color32 b, int tolerance = 8) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    std::unique_ptr<SdlHost> host;
};

TEST_F(AdsPixels, BannerSitsBelowTheNotchAcrossTheSafeArea) {
    auto banner = std::make_shared<Ads::BannerView>(
        "unused",
        Ads::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(Ads::AdSize::FullWidth),
        Ads::AdPosition::Top);
    banner->LoadAd({});
    Frames(60);
    ASSERT_TRUE(banner->IsShowing());
    auto image = Screenshot("ads-banner");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->Width(), 375);
    ASSERT_EQ(image->Height(), 812);
    const Color32 bannerColour = Color32::From(Ads::TestAdCreative::BannerBackground);
    const Color32 accent = Color32::From(Ads::TestAdCreative::BannerAccent);
    // Rows from the top: the notch strip, then the 59-point banner, then the game again.
    EXPECT_FALSE(Near(image->GetPixel(330, 20), bannerColour)) << "nothing of the banner under the notch";
    EXPECT_FALSE(Near(image->GetPixel(330, 20), GameColour));
    EXPECT_TRUE(Near(image->GetPixel(330, 45), accent)) << "the banner's edge starts at the safe area";
    EXPECT_TRUE(Near(image->GetPixel(330, 60), bannerColour));
    EXPECT_TRUE(Near(image->GetPixel(1, 80), accent)) << "full width";
    EXPECT_TRUE(Near(image->GetPixel(373, 80), accent));
    EXPECT_TRUE(Near(image->GetPixel(330, 101), accent));
    EXPECT_TRUE(Near(image->GetPixel(330, 110), GameColour)) << "the game shows below the banner";
    EXPECT_TRUE(Near(image->GetPixel(187, 700), GameColour));
}

TEST_F(AdsPixels, InterstitialCoversTheWholeWindow) {
    std::shared_ptr<Ads::InterstitialAd> ad;
    Ads::InterstitialAd::Load("unused", {}, [&ad](auto loaded, auto) { ad = std::move(loaded); });
    Frames(60);
    ASSERT_TRUE(ad);
    ad->Show();
    Frames(5);
    auto image = Screenshot("ads-interstitial");
    ASSERT_TRUE(image);
    int gamePixels = 0;
    for (int y = 0; y < image->Height(); ++y) {
        for (int x = 0; x < image->Width(); ++x)
            gamePixels += Near(image->GetPixel(x, y), GameColour, 40) ? 1 : 0;
    }
    EXPECT_EQ(gamePixels, 0);
    EXPECT_TRUE(Near(image->GetPixel(20, 400), Color32::From(Ads::TestAdCreative::Backdrop)));
    EXPECT_TRUE(Near(image->GetPixel(187, 406), Color32::From(Ads::TestAdCreative::BannerBackground)))
        << "the creative in the middle";
}

TEST(AdsCommandLine, AdsModeReachesTheTestNetworkOfTheHost) {
    for (const char* bad : {"sometimes", "FILL"}) {
        const auto options = SdlCommandLine::Parse(std::vector<std::string>{"--ads", bad});
        EXPECT_EQ(options.errors.size(), 1U) << bad;
    }
    EXPECT_EQ(SdlCommandLine::Parse(std::vector<std::string>{"--ads"}).errors.size(), 1U);
    Log::SetStandardErrorEnabled(false);
    auto options =
        SdlCommandLine::Parse(std::vector<std::string>{"--ads", "nofill", "--offscreen", "--no-audio"});
    ASSERT_TRUE(options.errors.empty());
    EXPECT_EQ(options.ads, "nofill");
    {
        SdlHost host(options, "ads command line");
        ASSERT_TRUE(host.Ok()) << host.Error();
        EXPECT_EQ(Ads::TestAdNetwork::Current().Settings().fill, Ads::AdSimulatorSettings::Fill::NoFill);
    }
    Ads::TestAdNetwork::ClearHostOverride();
    Log::SetStandardErrorEnabled(true);
}

}  // namespace
