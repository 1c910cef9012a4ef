// cchess's own command line and the device locale from any text: arguments are the input's
// NUL-separated pieces; the whole input is also read as a locale.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "App/Scene/AppCommandLine.h"
#include "App/Scene/AppLanguage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!App::Scenes::AppLanguage::IsKnown(App::Scenes::AppLanguage::ForLocale(text))) std::abort();
    std::vector<std::string> args;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\0') {
            args.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // Both kinds of build: only a debug one may picture an ended game.
    const bool debugBuild = size % 2 == 0;
    const auto parsed = App::Scenes::AppCommandLine::Parse(args, debugBuild);
    if (parsed.language && !App::Scenes::AppLanguage::IsKnown(*parsed.language)) std::abort();
    using App::Scenes::ScreenshotShot;
    const bool endedGame = parsed.show == ScreenshotShot::Result || parsed.show == ScreenshotShot::End;
    if (endedGame && !debugBuild) std::abort();
    if (parsed.hostArgs.size() > args.size()) std::abort();
    return 0;
}
