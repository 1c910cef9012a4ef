#include "App/Scene/AppLanguage.h"

#include <algorithm>
#include <cctype>

namespace App::Scenes {

std::string AppLanguage::ForLocale(std::string_view locale) {
    std::string lower(locale.substr(0, locale.find('.')));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.rfind("zh", 0) != 0) {
        return std::string(EN);
    }
    for (const char* traditional : {"hant", "tw", "hk", "mo"}) {
        if (lower.find(traditional, 2) != std::string::npos) return std::string(ZH_HANT);
    }
    return std::string(ZH_HANS);
}

}  // namespace App::Scenes
