// cchess: the game. One scene with the menu, the game and the settings screens.
//   cchess [--lang en|zh-Hans|zh-Hant] [--show SCREEN] [SDL host options: --offscreen, --screenshot FILE,
//          --device NAME, ...]
// Escape is the phone's back button; F12 saves a screenshot (cchess-shot-N.png, or --screenshot-key PATH).
// --show menu|settings|game|pause|result|end (or a cue of the game screen: thinking|selection|last-move|
// check|result-line, or black|leave|quit) with --screenshot FILE goes to that screen as a returning player
// would, saves it and quits (the pictures in docs/screenshots). --report-layout prints where the controls
// are, for the window test.
// --open FILE [--review-at N] reviews a game record (a name in the records folder, or a path);
// --notation chinese|traditional|wxf|iccs|hidden stores the move list's notation; --show records|hint
// with --screenshot FILE pictures the list of saved games or a hint on the board.
#include <cstdio>
#include <string>
#include <vector>

#include "App/Records/AidsScreenshotDirector.h"
#include "App/Records/GameScreenAids.h"
#include "App/Records/RecordsCommandLine.h"
#include "App/Scene/AppCommandLine.h"
#include "App/Scene/AppScene.h"
#include "App/Scene/BackButtonHandler.h"
#include "App/Scene/LayoutReporter.h"
#include "App/Scene/ScreenshotDirector.h"
#include "Platform/Application/Application.h"
#include "Platform/Backends/Sdl/SdlCommandLine.h"
#include "Platform/Backends/Sdl/SdlHost.h"
#include "Platform/Core/Scene.h"
#include "Platform/Storage/PlayerPrefs.h"

namespace {

// A director's picture goes to `path`; the program ends once it is written.
void PictureThenQuit(App::Scenes::ScreenshotDirectorBase& director, Platform::SdlBackend& backend,
                     const std::string& path) {
    Platform::SdlBackend* host = &backend;
    director.capture = [host, path] { host->RequestScreenshot(path); };
    director.quit = [host] { host->RequestQuit(); };
}

}  // namespace

int main(int argc, char** argv) {
    // The game-record options first; the rest is the app's and the host's.
    const App::Records::RecordsCommandLine records =
        App::Records::RecordsCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    const App::Scenes::AppCommandLine arguments = App::Scenes::AppCommandLine::Parse(records.rest);
    Platform::SdlCommandLine options = Platform::SdlCommandLine::Parse(arguments.hostArgs);
    options.errors.insert(options.errors.end(), arguments.errors.begin(), arguments.errors.end());
    options.errors.insert(options.errors.end(), records.errors.begin(), records.errors.end());
    const bool showing = arguments.show || records.show;
    if (showing && options.screenshotPath.empty()) {
        options.errors.emplace_back("--show needs --screenshot FILE");
    }
    const std::string ownOptions =
        std::string(App::Scenes::AppCommandLine::OPTIONS) + " " + App::Records::RecordsCommandLine::OPTIONS;
    if (auto code = options.EarlyExit("cchess", ownOptions)) {
        return *code;
    }
    // With --show the director decides when the picture is taken; the host only runs.
    const std::string showPath = showing ? options.screenshotPath : std::string();
    if (showing) {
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
    if (showing) {
        App::Scenes::ScreenshotDirector::StoreConsent();
    }
    const App::Scenes::AppSceneHandles scene = App::Scenes::AppScene::Build(host.Runtime(), sceneOptions);
    // The move list, hints, records, review and the offer to continue the last game.
    std::string recordError;
    auto& aids = App::Records::GameScreenAids::AddTo(host.Runtime(), scene, records, recordError);
    if (!recordError.empty()) {
        std::fprintf(stderr, "cchess: --open: %.200s\n", recordError.c_str());
        return 2;
    }
    if (auto* back = host.Scene().FindFirstObjectOfType<App::Scenes::BackButtonHandler>()) {
        Platform::SdlBackend* backend = &host.Backend();
        back->quit = [backend] { backend->RequestQuit(); };
    }
    // The screenshots show the screens as they are without a kept game.
    aids.offerOnStart = !showing;
    if (arguments.reportLayout) {
        host.Scene().CreateObject("LayoutReporter").AddComponent<App::Scenes::LayoutReporter>().scene = scene;
    }
    if (arguments.show) {
        auto& director =
            host.Scene().CreateObject("ScreenshotDirector").AddComponent<App::Scenes::ScreenshotDirector>();
        director.shot = *arguments.show;
        director.scene = scene;
        PictureThenQuit(director, host.Backend(), showPath);
    }
    if (records.show) {
        auto& director = host.Scene()
                             .CreateObject("AidsScreenshotDirector")
                             .AddComponent<App::Records::AidsScreenshotDirector>();
        director.shot = *records.show;
        director.aids = aids;
        PictureThenQuit(director, host.Backend(), showPath);
    }
    host.Run();
    Platform::PlayerPrefs::Save();
    return 0;
}
