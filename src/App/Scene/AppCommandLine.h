#pragma once

#include <optional>
#include <string>
#include <vector>

#include "App/Scene/ScreenshotShot.h"

namespace App::Scenes {

// The options of `cchess` beyond the SDL host's: --lang CODE, --show SCREEN, --report-layout. The
// rest is handed to the host's parser; mistakes are collected for its usage message.
struct AppCommandLine {
    static constexpr const char* OPTIONS =
        "[--lang en|zh-Hans|zh-Hant] [--show menu|settings|game|pause|result|end] [--report-layout]";

    std::optional<std::string> language;
    std::optional<ScreenshotShot> show;
    bool reportLayout = false;
    std::vector<std::string> hostArgs;
    std::vector<std::string> errors;

    static AppCommandLine Parse(const std::vector<std::string>& args);
};

}  // namespace App::Scenes
