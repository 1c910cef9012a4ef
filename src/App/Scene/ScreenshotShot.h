#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace App::Scenes {

// The screens `cchess --show` can take a picture of, with their names.
// Levels is the settings screen with Black's player list open (the computer levels and their strength).
enum class ScreenshotShot { Menu, Settings, Game, Pause, Result, End, Levels };

inline constexpr std::array<std::string_view, 7> SCREENSHOT_SHOT_NAMES{"menu",   "settings", "game",  "pause",
                                                                       "result", "end",      "levels"};

inline std::optional<ScreenshotShot> ParseScreenshotShot(std::string_view name) {
    for (std::size_t i = 0; i < SCREENSHOT_SHOT_NAMES.size(); ++i) {
        if (name == SCREENSHOT_SHOT_NAMES[i]) return static_cast<ScreenshotShot>(i);
    }
    return std::nullopt;
}

}  // namespace App::Scenes
