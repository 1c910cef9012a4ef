#include "App/Scene/AppCommandLine.h"

#include "App/Scene/AppLanguage.h"

namespace App::Scenes {

namespace {

bool NeedsAStartPosition(ScreenshotShot shot) {
    return shot == ScreenshotShot::Result || shot == ScreenshotShot::End ||
           shot == ScreenshotShot::ResultLine || shot == ScreenshotShot::Check;
}

}  // namespace

AppCommandLine AppCommandLine::Parse(const std::vector<std::string>& args, bool debugBuild) {
    AppCommandLine parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--report-layout") {
            parsed.reportLayout = true;
            continue;
        }
        if (arg != "--lang" && arg != "--show") {
            parsed.hostArgs.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            parsed.errors.push_back(arg + " needs a value");
            continue;
        }
        const std::string& value = args[++i];
        if (arg == "--show") {
            parsed.show = ParseScreenshotShot(value);
            if (!parsed.show) {
                parsed.errors.push_back(
                    "--show wants menu, settings, game, pause, result, end, levels, thinking, selection, "
                    "last-move, "
                    "check, result-line, black, leave or quit, got " +
                    value);
            } else if (!debugBuild && NeedsAStartPosition(*parsed.show)) {
                parsed.errors.push_back("--show " + value +
                                        " needs a debug build (it starts from a set-up position)");
                parsed.show.reset();
            }
        } else if (AppLanguage::IsKnown(value)) {
            parsed.language = value;
        } else {
            parsed.errors.push_back("--lang wants en, zh-Hans or zh-Hant, got " + value);
        }
    }
    return parsed;
}

}  // namespace App::Scenes
