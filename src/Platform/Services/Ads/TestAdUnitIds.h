#pragma once

#include <string_view>

namespace Platform::Ads {

// The in-process test network's own ids, in the usual form of ad network ids: "ca-app-pub-", a
// 16-digit publisher number, then "~" and a 10-digit app number or "/" and a 10-digit unit number
// (38 characters). Any non-empty unit id fills in test mode; these name the formats.
struct TestAdUnitIds {
    static constexpr std::string_view AppId = "ca-app-pub-7531598246013579~3141592653";
    static constexpr std::string_view BannerAndroid = "ca-app-pub-7531598246013579/1010100001";
    static constexpr std::string_view BannerIos = "ca-app-pub-7531598246013579/1010100002";
    static constexpr std::string_view InterstitialAndroid = "ca-app-pub-7531598246013579/2020200001";
    static constexpr std::string_view InterstitialIos = "ca-app-pub-7531598246013579/2020200002";
    static constexpr std::string_view RewardedAndroid = "ca-app-pub-7531598246013579/3030300001";
    static constexpr std::string_view RewardedIos = "ca-app-pub-7531598246013579/3030300002";
};

}  // namespace Platform::Ads
