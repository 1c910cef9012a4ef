#pragma once

#include <string>
#include <string_view>

namespace App::Scenes {

// The app's three languages and the choice of one from a device locale.
class AppLanguage {
  public:
    AppLanguage() = delete;

    static constexpr std::string_view EN = "en";
    static constexpr std::string_view ZH_HANS = "zh-Hans";
    static constexpr std::string_view ZH_HANT = "zh-Hant";

    // For a locale such as "zh_TW", "zh-Hant-HK" or "en_US.UTF-8": Traditional Chinese for Taiwan,
    // Hong Kong, Macau and an explicit Hant script, Simplified Chinese for any other Chinese, English
    // for everything else (also an empty or malformed locale).
    static std::string ForLocale(std::string_view locale);
    static bool IsKnown(std::string_view code) { return code == EN || code == ZH_HANS || code == ZH_HANT; }
};

}  // namespace App::Scenes
