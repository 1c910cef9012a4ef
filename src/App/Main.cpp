// cchess: the game. One scene with the menu, the game and the settings screens.
//   cchess [--lang en|zh-Hans|zh-Hant] [--show SCREEN] [SDL host options: --offscreen, --screenshot FILE,
//          --device NAME, ...]
// Escape is the phone's back button; F12 saves a screenshot (cchess-shot-N.png, or --screenshot-key PATH).
// --show menu|settings|game|pause|result|end with --screenshot FILE goes to that screen as a returning
// player would, saves it and quits (the pictures in docs/screenshots). --report-layout prints where the
// controls are, for the window test.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "App/Scene/AppResources.h"
#include "App/Scene/AppScene.h"
#include "App/Scene/LayoutReporter.h"
#include "App/Scene/ScreenshotDirector.h"
#include "Platform/Application/Application.h"
#include "Platform/Backends/Sdl/SdlCommandLine.h"
#include "Platform/Backends/Sdl/SdlHost.h"
#include "Platform/Core/Scene.h"
#include "Platform/Storage/PlayerPrefs.h"

namespace {

constexpr const char* OWN_OPTIONS =
    "[--lang en|zh-Hans|zh-Hant] [--show menu|settings|game|pause|result|end] [--report-layout]";

struct Arguments {
    std::optional<std::string> language;
    std::optional<App::Scenes::ScreenshotDirector::Shot> show;
    bool reportLayout = false;
    std::vector<std::string> hostArgs;
    std::vector<std::string> errors;
};

Arguments Parse(int argc, char** argv) {
    Arguments parsed;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--report-layout") {
            parsed.reportLayout = true;
            continue;
        }
        if (arg != "--lang" && arg != "--show") {
            parsed.hostArgs.push_back(arg);
            continue;
        }
        if (i + 1 >= argc) {
            parsed.errors.push_back(arg + " needs a value");
            continue;
        }
        if (arg == "--show") {
            const std::string name = argv[++i];
            parsed.show = App::Scenes::ScreenshotDirector::Parse(name);
            if (!parsed.show) {
                parsed.errors.push_back(std::string("--show wants ") +
                                        App::Scenes::ScreenshotDirector::NAMES + ", got " + name);
            }
            continue;
        }
        const std::string code = argv[++i];
        if (code != App::Scenes::AppResources::LANGUAGE_EN &&
            code != App::Scenes::AppResources::LANGUAGE_ZH_HANS &&
            code != App::Scenes::AppResources::LANGUAGE_ZH_HANT) {
            parsed.errors.push_back("--lang wants en, zh-Hans or zh-Hant, got " + code);
            continue;
        }
        parsed.language = code;
    }
    return parsed;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments = Parse(argc, argv);
    Platform::SdlCommandLine options = Platform::SdlCommandLine::Parse(arguments.hostArgs);
    options.errors.insert(options.errors.end(), arguments.errors.begin(), arguments.errors.end());
    if (auto code = options.EarlyExit("cchess", OWN_OPTIONS)) {
        return *code;
    }
    if (arguments.show && options.screenshotPath.empty()) {
        options.errors.emplace_back("--show needs --screenshot FILE");
        return *options.EarlyExit("cchess", OWN_OPTIONS);
    }
    // With --show the director decides when the picture is taken; the host only runs.
    const std::string showPath = arguments.show ? options.screenshotPath : std::string();
    if (arguments.show) {
        options.screenshotPath.clear();
        options.frames = 0;
    }
    if (options.screenshotKeyPath.empty()) {
        options.screenshotKeyPath = "cchess-shot";
    }
    Platform::SdlHost host(options, "CChess");
    if (!host.Ok()) {
        std::fprintf(stderr, "cchess: %s\n", host.Error().c_str());
        return 1;
    }
    // Preferences, the log file, analytics and crash reports live in the user's data folder.
    Platform::Application::UseUserDataFolder("CChess");
    App::Scenes::AppScene::Options sceneOptions;
    sceneOptions.language = arguments.language;
    if (arguments.show) {
        App::Scenes::ScreenshotDirector::StoreConsent();
    }
    const App::Scenes::AppSceneHandles scene = App::Scenes::AppScene::Build(host.Runtime(), sceneOptions);
    if (arguments.reportLayout) {
        host.Scene().CreateObject("LayoutReporter").AddComponent<App::Scenes::LayoutReporter>().scene = scene;
    }
    if (arguments.show) {
        auto& director =
            host.Scene().CreateObject("ScreenshotDirector").AddComponent<App::Scenes::ScreenshotDirector>();
        director.shot = *arguments.show;
        director.scene = scene;
        Platform::SdlBackend* backend = &host.Backend();
        director.capture = [backend, showPath] { backend->RequestScreenshot(showPath); };
        director.quit = [backend] { backend->RequestQuit(); };
    }
    host.Run();
    Platform::PlayerPrefs::Save();
    return 0;
}
