#pragma once

namespace OrvoFramework {

// Where the maker's links lead: the web site, the two store hosts and the developer-name segment
// of the iOS developer page. They are settings of the maker, not of one app.
struct LinkSettings {
    static constexpr const char* MakerWebSite = "https://orvo.games";
    static constexpr const char* AndroidStoreHost = "https://play.google.com";
    static constexpr const char* IOSStoreHost = "https://apps.apple.com";
    static constexpr const char* IOSDeveloperName = "orvo-games";
    static constexpr const char* DefaultDeveloperIdAndroid = "Orvo+Games";
    static constexpr const char* DefaultDeveloperIdIOS = "1574321986";
};

}  // namespace OrvoFramework
