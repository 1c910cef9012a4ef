#pragma once

#include <optional>
#include <string>
#include <vector>

#include "App/Scene/ScreenshotShot.h"
#include "Platform/Application/ApplicationInfo.h"

namespace App::Scenes {

// The options of `cchess` beyond the SDL host's: --lang CODE, --show SCREEN, --report-layout. The
// rest is handed to the host's parser; mistakes are collected for its usage message.
struct AppCommandLine {
    static constexpr const char* OPTIONS =
        "[--lang en|zh-Hans|zh-Hant] "
        "[--show "
        "menu|settings|game|pause|result|end|levels|thinking|selection|last-move|check|result-line|black|"
        "leave|quit] "
        "[--report-layout]";

    std::optional<std::string> language;
    std::optional<ScreenshotShot> show;
    bool reportLayout = false;
    std::vector<std::string> hostArgs;
    std::vector<std::string> errors;

    // `debugBuild`: whether the game takes a start position from its state asset, which the
    // pictures of the result and the end of a game need (release builds play from the standard
    // start, so those two would wait for an end that never comes).
    static AppCommandLine Parse(const std::vector<std::string>& args,
                                bool debugBuild = Platform::ApplicationInfo::ForThisBuild().isDebugBuild);
};

}  // namespace App::Scenes
