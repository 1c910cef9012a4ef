#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace App::Scenes {

// The screens `cchess --show` can take a picture of, with their names.
// Levels is the settings screen with Black's player list open (the computer levels and their strength).
// The game screen's cues: Thinking (the computer to move), Selection (a piece's legal targets),
// LastMove (the last move kept while another piece is selected), Check (a General in check),
// ResultLine (the finished game's board after "View board"). Leaving and turning: Black (the only
// human plays Black, the board turned), Leave (the question Home asks in a running game), Quit (the
// question the back button asks on the menu).
enum class ScreenshotShot {
    Menu,
    Settings,
    Game,
    Pause,
    Result,
    End,
    Levels,
    Thinking,
    Selection,
    LastMove,
    Check,
    ResultLine,
    Black,
    Leave,
    Quit
};

inline constexpr std::array<std::string_view, 15> SCREENSHOT_SHOT_NAMES{
    "menu",      "settings",  "game",  "pause",       "result", "end",   "levels", "thinking",
    "selection", "last-move", "check", "result-line", "black",  "leave", "quit"};

inline std::optional<ScreenshotShot> ParseScreenshotShot(std::string_view name) {
    for (std::size_t i = 0; i < SCREENSHOT_SHOT_NAMES.size(); ++i) {
        if (name == SCREENSHOT_SHOT_NAMES[i]) return static_cast<ScreenshotShot>(i);
    }
    return std::nullopt;
}

}  // namespace App::Scenes
