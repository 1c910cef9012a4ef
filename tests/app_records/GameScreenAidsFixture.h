#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "App/Records/GameScreenAids.h"
#include "App/Records/SavedGame.h"
#include "AppSceneFixture.h"
#include "TempFolder.h"

namespace AppSceneTesting {

// The whole app with the game screen's aids (the move list, saved games, the review, the kept game,
// the hint), its data in a folder of its own that outlasts each run of the test.
class GameScreenAidsSceneTest : public AppSceneTest {
  protected:
    TempFolder temp;
    App::Records::GameScreenAids* aids = nullptr;

    // A run of the app, the last run's data still there (a folder of the test's own unless given).
    void LaunchWithAids(RunOptions options = {}) {
        if (!options.dataFolder) options.dataFolder = temp.Path() / "CChess";
        aids = nullptr;
        Launch(options);
        aids = &App::Records::GameScreenAids::AddTo(host->Runtime(), app);
        host->Step();
    }

    // An unfinished game of `moves` kept as a quit leaves one.
    [[nodiscard]] bool KeepGame(std::vector<std::string> moves) {
        App::Records::SavedGame kept;
        kept.Record.Moves = std::move(moves);
        return aids->Store->Save(kept);
    }

    // A new run up to its menu: true when it asks whether to continue the kept game.
    [[nodiscard]] bool RelaunchAsksToContinue() {
        LaunchWithAids();
        ReachMenu();
        host->Step();
        return aids->IsResumePromptShown();
    }

    // Until the player may move: a game started or resumed, and the computer's move made if it had one.
    [[nodiscard]] bool UntilThePlayerMayMove() {
        return StepUntil([this] { return app.game.gameState->allowMove; });
    }

    // A run of the app from its menu into a new game, until the player may make the first move.
    [[nodiscard]] bool LaunchAndStartAGame() {
        LaunchWithAids();
        ReachMenu();
        StartGame();
        return UntilThePlayerMayMove();
    }

    // Until the game holds `moves` moves and the player may move again.
    [[nodiscard]] bool UntilMovesAndThePlayerMayMove(std::size_t moves) {
        return StepUntil([this, moves] {
            return app.game.gameManager->GameMoves().size() == moves && app.game.gameState->allowMove;
        });
    }
};

}  // namespace AppSceneTesting
