// board-demo: a Xiangqi board against the Chuhe engine, moves by mouse, no menus.
//   board-demo [--level N] [--play-black] [--red N] [--black N] [--time 0-3] [--fen PLACEMENT] [host options]
#include <cstdio>

#include "App/Components/BoardCameraFit.h"
#include "App/Data/GameSettings.h"
#include "App/Utils/GameBoardBuilder.h"
#include "BoardDemoOptions.h"
#include "DemoConsole.h"
#include "Platform/Application/Application.h"
#include "Platform/Backends/Sdl/SdlCommandLine.h"
#include "Platform/Backends/Sdl/SdlHost.h"
#include "Platform/Graphics/SpriteRenderer.h"

int main(int argc, char** argv) {
    const BoardDemoOptions options = BoardDemoOptions::Parse(argc, argv);
    const auto hostOptions = Platform::SdlCommandLine::Parse(options.hostArgs);
    if (!options.errors.empty()) {
        for (const auto& error : options.errors)
            std::fprintf(stderr, "board-demo: %s\n", error.c_str());
        std::fprintf(stderr, "%s",
                     Platform::SdlCommandLine::Usage("board-demo", BoardDemoOptions::USAGE).c_str());
        return 2;
    }
    if (auto code = hostOptions.EarlyExit("board-demo", BoardDemoOptions::USAGE)) {
        return *code;
    }
    Platform::SdlHost host(hostOptions, "CChess board demo");
    if (!host.Ok()) {
        std::fprintf(stderr, "board-demo: %s\n", host.Error().c_str());
        return 1;
    }
    // Analytics with its defaults: every event is written to the log and kept on the device.
    host.Runtime().Resources().RegisterText("EventAnalyticSettings", "{}");
    auto state = std::make_shared<App::Data::GameState>();
    state->playerRedType = App::Data::GameSettings::PlayerTypeFromOption(options.red);
    state->playerRedStrength = options.red;
    state->playerBlackType = App::Data::GameSettings::PlayerTypeFromOption(options.black);
    state->playerBlackStrength = options.black;
    state->gameTimeSeconds = App::Data::GameSettings::LimitSecondsFromTimeOption(options.timeOption);
    if (!options.fen.empty()) {
        if (!Platform::Application::isDebugBuild()) {
            std::fprintf(stderr, "board-demo: --fen is for development builds; playing the standard start\n");
        }
        state->InitFen = options.fen;
    }
    App::Utils::GameBoardBuilder::Options buildOptions;
    buildOptions.gameState = state;
    const App::Utils::GameBoardScene scene = App::Utils::GameBoardBuilder::Build(host.Scene(), buildOptions);
    // The whole board on every window and simulated phone: a narrow screen needs more than the
    // camera's authored height to show the board's width.
    auto& fit = host.Scene().CreateObject("BoardCameraFit").AddComponent<App::Components::BoardCameraFit>();
    fit.camera = scene.camera;
    fit.board = scene.board->GetComponent<Platform::SpriteRenderer>();
    fit.minOrthographicSize = App::Utils::GameBoardBuilder::CAMERA_SIZE;
    auto& console = host.Scene().CreateObject("DemoConsole").AddComponent<DemoConsole>();
    console.GameState = state;
    state->GameEventTrigger = console;
    scene.gameManager->OnStartGame();
    host.Run();
    return 0;
}
