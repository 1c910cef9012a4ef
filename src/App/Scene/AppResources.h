#pragma once

#include <optional>
#include <string>

#include "App/Scene/UiArt.h"

namespace Platform {
class Runtime;
}

namespace App::Scenes {

// What the app registers with a runtime before its scene is built: the templates that the
// framework, the advertising wrapper and crash reporting create by resource path, the three
// languages, and the localized sprites of the chosen language drawn at the screen's density. The
// packaged JSON (settings assets, translation tables) is embedded into the program.
class AppResources {
  public:
    AppResources() = delete;

    // Registers everything; `languageOverride` (a code above, or a locale) wins over the device's.
    static void Register(Platform::Runtime& runtime, const UiArt& art,
                         const std::optional<std::string>& languageOverride);

    // Draws the localized sprites of the current language and registers them at the paths its
    // table names.
    static void DrawLocalizedSprites(Platform::Runtime& runtime, const UiArt& art);
};

}  // namespace App::Scenes
