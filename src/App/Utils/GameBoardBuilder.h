#pragma once

#include <functional>
#include <memory>

#include "App/Art/GameArt.h"
#include "App/Components/BoardBehavior.h"
#include "App/Components/BoardEdgeLabels.h"
#include "App/Components/BoardMarks.h"
#include "App/Components/PieceMarker.h"
#include "App/Components/TimeCounter.h"
#include "App/Data/AppState.h"
#include "App/Data/GameState.h"
#include "App/Managers/GameManager.h"
#include "CChess/Engines/ChessEngineBehavior.h"
#include "CChess/Engines/IChessEngineBehavior.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Scene.h"
#include "Platform/Graphics/Camera.h"
#include "Platform/UI/Canvas.h"

namespace App::Utils {

// The game screen's world and its controllers, as a scene wires them: camera, board with its
// collider, piece templates, markers, the two clocks on a canvas, the engine driver and the game
// manager. The game's scene builds its menus around this; the board demo, the tests and the soak use
// it alone.
struct GameBoardScene {
    Platform::Handle<Platform::Camera> camera;
    Platform::Handle<Platform::UI::Canvas> canvas;
    Platform::Handle<Components::BoardBehavior> board;
    Platform::Handle<Components::PieceMarker> pieceMarker;
    Platform::Handle<Components::PieceMarker> threatMarker;
    Platform::Handle<Components::BoardEdgeLabels> edgeLabels;
    Platform::Handle<Components::BoardMarks> marks;
    std::array<Platform::Handle<Components::TimeCounter>, 2> clocks;
    // The engine the game talks to, and the same as the real driver when the scene built that one
    // (empty when the scene was given another engine).
    Platform::Handle<CChess::Engine::IChessEngineBehavior> chessEngine;
    Platform::Handle<CChess::Engine::ChessEngineBehavior> engine;
    Platform::Handle<Managers::GameManager> gameManager;
    std::shared_ptr<Data::GameState> gameState;
    std::shared_ptr<Data::AppState> appState;
    std::shared_ptr<Art::GameArt> art;
};

class GameBoardBuilder {
  public:
    // Half the visible height: the board and a clock above and below it fit a 9:16 portrait screen.
    static constexpr float CAMERA_SIZE = 6.3f;

    struct Options {
        std::shared_ptr<Data::GameState> gameState;  // made with the defaults when none
        std::shared_ptr<Data::AppState> appState;    // made with the defaults when none
        // Art made earlier for the same density; made here when none.
        std::shared_ptr<Art::GameArt> art;
        // Whether to add an event system (a scene that has its own UI brings one).
        bool addEventSystem = true;
        // Adds the engine to the scene object "ChessEngine"; the real driver when none.
        std::function<CChess::Engine::IChessEngineBehavior&(Platform::GameObject&)> addEngine;
    };

    // Builds everything inside one build scope: the game manager wakes up last, links itself into
    // the shared state and starts the engine.
    static GameBoardScene Build(Platform::Scene& scene, const Options& options);
    static GameBoardScene Build(Platform::Scene& scene) { return Build(scene, Options{}); }
};

}  // namespace App::Utils
