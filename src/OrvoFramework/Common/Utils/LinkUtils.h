#pragma once

#include <string>
#include <string_view>

namespace OrvoFramework {

struct AppCommonData;

// Opens web addresses with the device's handler: the maker's pages and the store pages of the app
// and of its developer, on the store of the platform the app runs on.
class LinkUtils {
  public:
    static constexpr const char* LOG_TAG = "LinkUtils";

    // Only http and https addresses are opened; anything else is refused with a warning (false).
    static bool OpenURL(std::string_view url);
    // Android: the store's details page of the app; iOS and macOS: the app's page; else nothing.
    static void OpenAppURL(std::string_view androidAppId, std::string_view iOSAppId);
    static void OpenAppURL(const AppCommonData& data);
    // Android: the store's developer page; iOS and macOS: the developer's page; else nothing.
    static void OpenDeveloperURL(std::string_view androidDeveloperId, std::string_view iOSDeveloperId);
    static void OpenDeveloperURL(const AppCommonData& data);

    // The addresses those open (empty on platforms without a store page).
    static std::string AppURL(std::string_view androidAppId, std::string_view iOSAppId);
    static std::string DeveloperURL(std::string_view androidDeveloperId, std::string_view iOSDeveloperId);
};

}  // namespace OrvoFramework
