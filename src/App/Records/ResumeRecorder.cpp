#include "App/Records/ResumeRecorder.h"

#include "App/Records/GameRecordMaker.h"
#include "Platform/Runtime/LocalClock.h"

namespace App::Records {

void ResumeRecorder::Start() {
    if (!Game) {
        return;
    }
    Game->OnGameMovesChanged.AddListener(*this, [this] {
        gameClosed = false;
        SaveNow();
    });
    // An ended game has nothing to continue; one left for the menu is kept as its last move left
    // it, so that "Continue" plays it on (and nothing of it is written again once it is closed).
    Game->OnGameClosed.AddListener(*this, [this] {
        gameClosed = true;
        if (Store && GameState && GameState->isGameEnd) {
            Store->Clear();
        }
    });
}

void ResumeRecorder::OnApplicationPause(bool paused) {
    if (paused) {
        // A phone may end an app in the background without a word: the clocks must be on disk.
        SaveNow();
        if (Store) {
            Store->Flush();
        }
    }
}

SavedGame ResumeRecorder::Snapshot() const {
    SavedGame game;
    game.Record = GameRecordMaker::Make(*GameState, Game->GameStartFen(), Game->GameMoves(), "*",
                                        Platform::LocalClock::Now());
    game.PlayerRedType = GameState->playerRedType;
    game.PlayerRedStrength = GameState->playerRedStrength;
    game.PlayerBlackType = GameState->playerBlackType;
    game.PlayerBlackStrength = GameState->playerBlackStrength;
    game.GameTimeSeconds = GameState->gameTimeSeconds;
    game.RedSeconds = TimeCounters[0] ? TimeCounters[0]->GetTimeSeconds() : -1;
    game.BlackSeconds = TimeCounters[1] ? TimeCounters[1]->GetTimeSeconds() : -1;
    if (GameState->gameTimeSeconds < 0) {
        game.RedSeconds = -1;
        game.BlackSeconds = -1;
    }
    game.GameCount = std::max(1, GameState->gameCount);
    return game;
}

void ResumeRecorder::SaveNow() {
    if (!Store || !Game || !GameState) {
        return;
    }
    if (gameClosed || GameState->isGameEnd || Game->GameMoves().empty()) {
        Store->Clear();
        return;
    }
    Store->Save(Snapshot());
}

bool ResumeRecorder::Resume(const SavedGame& game) {
    if (!Game || !GameState) {
        return false;
    }
    GameState->playerRedType = game.PlayerRedType;
    GameState->playerRedStrength = game.PlayerRedStrength;
    GameState->playerBlackType = game.PlayerBlackType;
    GameState->playerBlackStrength = game.PlayerBlackStrength;
    GameState->gameTimeSeconds = game.GameTimeSeconds;
    return Game->ResumeGame(game.Record.StartPosition(), game.Record.Moves, game.GameCount, game.RedSeconds,
                            game.BlackSeconds);
}

}  // namespace App::Records
