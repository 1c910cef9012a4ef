#pragma once

#include <string_view>

#include "Platform/Services/Ads/TestAdUnitIds.h"

namespace OrvoAdmob {

// Unit ids for builds that must not show real ads: the ad network's own test ids per format and
// platform, and the id used where the platform has no ad network at all.
struct AdConstants {
    static constexpr std::string_view AD_ID_UNUSED = "unused";
    static constexpr std::string_view EXAMPLE_APP_ID = Platform::Ads::TestAdUnitIds::AppId;
    static constexpr std::string_view BANNER_TEST_ID_ANDROID = Platform::Ads::TestAdUnitIds::BannerAndroid;
    static constexpr std::string_view BANNER_TEST_ID_IOS = Platform::Ads::TestAdUnitIds::BannerIos;
    static constexpr std::string_view INTERSTITIAL_TEST_ID_ANDROID =
        Platform::Ads::TestAdUnitIds::InterstitialAndroid;
    static constexpr std::string_view INTERSTITIAL_TEST_ID_IOS =
        Platform::Ads::TestAdUnitIds::InterstitialIos;
    static constexpr std::string_view REWARDED_TEST_ID_ANDROID =
        Platform::Ads::TestAdUnitIds::RewardedAndroid;
    static constexpr std::string_view REWARDED_TEST_ID_IOS = Platform::Ads::TestAdUnitIds::RewardedIos;
};

}  // namespace OrvoAdmob
