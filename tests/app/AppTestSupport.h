#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "App/Art/GameArt.h"
#include "App/Data/IGameEventTrigger.h"
#include "App/Utils/GameBoardBuilder.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/Component.h"
#include "Platform/Graphics/Physics2D.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Runtime/Time.h"
#include "ScriptedEngine.h"

namespace AppTests {

// The in-game UI's side of the game, written down as lines ("OnGameWin(Black)").
class RecordingTrigger : public Platform::Component, public App::Data::IGameEventTrigger {
  public:
    std::vector<std::string> events;
    bool undoEnabled = false;

    void OnGameInit() override { events.emplace_back("OnGameInit"); }
    void OnGameNew() override { events.emplace_back("OnGameNew"); }
    void OnGameWin(CChess::Core::PieceColor winColor) override {
        events.push_back("OnGameWin(" + CChess::Core::EnumUtils::ToString(winColor) + ")");
    }
    void OnGameDraw() override { events.emplace_back("OnGameDraw"); }
    void OnUndoMoveEnabled(bool enabled) override { undoEnabled = enabled; }
    bool Ended() const {
        for (const auto& event : events) {
            if (event.rfind("OnGameWin", 0) == 0 || event == "OnGameDraw") return true;
        }
        return false;
    }
};

// The art is the same for every test at the headless screen's density; made once.
inline std::shared_ptr<App::Art::GameArt> SharedArt(float pixelsPerUnit) {
    static std::shared_ptr<App::Art::GameArt> art =
        std::make_shared<App::Art::GameArt>(App::Art::GameArt::Build(pixelsPerUnit));
    return art;
}

// The game screen's world on the headless host, with a recording in-game UI.
class GameFixture : public ::testing::Test {
  protected:
    Platform::LogCapture log;
    Platform::HeadlessHost host;
    App::Utils::GameBoardScene game;
    RecordingTrigger* trigger = nullptr;
    // Set before Build: the game talks to a scripted engine (`script`) instead of the real one.
    bool scriptedEngine = false;
    ScriptedEngine* script = nullptr;

    GameFixture() { host.Runtime().Resources().RegisterText("EventAnalyticSettings", "{}"); }
    void SetUp() override { Build(); }

    // Builds the scene; a test that needs other settings changes `state` in the callback first.
    void Build(const std::function<void(App::Data::GameState&)>& configure = {}) {
        auto state = std::make_shared<App::Data::GameState>();
        if (configure) configure(*state);
        App::Utils::GameBoardBuilder::Options options;
        options.gameState = state;
        options.art = SharedArt(static_cast<float>(host.Runtime().ScreenInfo().height) /
                                (2.0f * App::Utils::GameBoardBuilder::CAMERA_SIZE));
        if (scriptedEngine) {
            options.addEngine =
                [this](Platform::GameObject& object) -> CChess::Engine::IChessEngineBehavior& {
                script = &object.AddComponent<ScriptedEngine>();
                return *script;
            };
        }
        game = App::Utils::GameBoardBuilder::Build(host.Scene(), options);
        trigger = &host.Scene().CreateObject("GameUI").AddComponent<RecordingTrigger>();
        state->GameEventTrigger = *trigger;
    }

    App::Data::GameState& State() { return *game.gameState; }
    App::Components::BoardBehavior& Board() { return *game.board; }

    // Screen position of a point through the main camera.
    Platform::Vector2 ScreenOf(const std::string& square) {
        const Platform::Vector3 world = Board().WorldPosition(Board().GetBoardPos(square));
        const Platform::Vector3 screen = game.camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // A tap as a player makes it: down in one frame, up in the next.
    void Tap(Platform::Vector2 screen) {
        host.PressPointer(screen);
        host.Step();
        host.ReleasePointer(screen);
        host.Step();
    }
    void Tap(const std::string& square) { Tap(ScreenOf(square)); }

    // A human move by two taps, then `seconds` of game time: the slide, the landing and the engine's reply.
    void PlayMove(const std::string& move, double seconds = 2.0) {
        Tap(move.substr(0, 2));
        Tap(move.substr(2, 2));
        host.AdvanceSeconds(seconds, 0.05);
    }

    // Frames of `frameSeconds` until `done`, giving up after `timeout` of wall time (the engine's
    // searches are the one real-time part).
    bool StepUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = std::chrono::seconds(30), double frameSeconds = 0.05) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            host.Step(frameSeconds);
            std::this_thread::yield();
        }
        return true;
    }

    // Frames of `frameSeconds` until `done`, at most `frames` of them: for a game whose engine is
    // scripted, where nothing runs on the wall clock.
    bool StepFramesUntil(const std::function<bool()>& done, int frames = 200, double frameSeconds = 0.05) {
        for (int frame = 0; frame < frames && !done(); ++frame)
            host.Step(frameSeconds);
        return done();
    }

    CChess::Core::PieceColor ToMove() { return game.chessEngine->GetActiveColor(); }

    // Every point: the rules board's piece and the view on it agree in kind, colour and place.
    ::testing::AssertionResult ViewsMatchBoard() {
        const auto& grid = Board().Board->Positions();
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 9; ++column) {
                const CChess::Core::BoardPos point{row, column};
                const auto& piece = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
                const App::Components::PieceBehavior* view = Board().GetPiece(point);
                if (!piece && view == nullptr) continue;
                if (!piece || view == nullptr) {
                    return ::testing::AssertionFailure()
                           << point.Notation() << ": " << (piece ? "no view" : "a view on an empty point");
                }
                std::string kind = piece->ToString();
                kind.erase(std::remove(kind.begin(), kind.end(), ' '), kind.end());
                if (view->SpriteRenderer->sprite->Name() != kind || view->Color() != piece->Color()) {
                    return ::testing::AssertionFailure() << point.Notation() << ": " << kind << " shown as "
                                                         << view->SpriteRenderer->sprite->Name();
                }
                const Platform::Vector3 at = view->transform().position();
                const Platform::Vector3 expected = Board().WorldPosition(point);
                if (std::abs(at.x - expected.x) > 1e-4f || std::abs(at.y - expected.y) > 1e-4f) {
                    return ::testing::AssertionFailure() << point.Notation() << ": the view stands elsewhere";
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Starts a game from the menu and waits for the engine's confirmation.
    void StartGame() {
        game.gameManager->OnStartGame();
        ASSERT_TRUE(scriptedEngine ? StepFramesUntil([this] { return State().allowMove; })
                                   : StepUntil([this] { return State().allowMove; }))
            << "the engine never confirmed the game";
    }
};

}  // namespace AppTests
