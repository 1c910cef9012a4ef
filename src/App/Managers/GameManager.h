#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Components/BoardBehavior.h"
#include "App/Components/IBoardListener.h"
#include "App/Components/TimeCounter.h"
#include "App/Data/AppState.h"
#include "App/Data/GameState.h"
#include "App/Data/IMenuPanelListener.h"
#include "App/Data/IUIEventTrigger.h"
#include "App/Data/SoundData.h"
#include "CChess/Engines/IChessEngineBehavior.h"
#include "CChess/Engines/IChessEngineListener.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Handle.h"
#include "Platform/Graphics/Camera.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskHandle.h"

namespace App::Managers {

// Runs games on the game screen. It holds no board logic: it drives the board view, the two clocks
// and the engine driver, takes the start request from the menu and restart, exit and undo from the
// in-game UI, and reports the game's events to the in-game UI and to analytics.
class GameManager : public Platform::Component,
                    public Data::IUIEventTrigger,
                    public CChess::Engine::IChessEngineListener,
                    public Components::IBoardListener,
                    public Data::IMenuPanelListener {
  public:
    static constexpr const char* LOG_TAG = "GameManager";

    std::shared_ptr<Data::AppState> AppState;
    std::shared_ptr<Data::GameState> GameState;
    std::shared_ptr<Data::SoundData> SoundData;
    // The engine driver the scene gives it (a scripted one in tests).
    Platform::Handle<CChess::Engine::IChessEngineBehavior> ChessEngine;
    Platform::Handle<Components::BoardBehavior> BoardBehavior;
    // [0] Red's clock, [1] Black's clock.
    std::array<Platform::Handle<Components::TimeCounter>, 2> TimeCounters;
    Platform::Handle<Platform::AudioSource> AudioSource;

    // IUIEventTrigger
    void OnBtnRestartTriggered() override;
    void OnBtnExitTriggered() override;
    void OnBtnUndoMoveTriggered() override;
    void OnLeaveGameChosen() override;

    // IChessEngineListener
    void OnEngineMsgReceived(const std::string& msg) override;
    void OnNewGame(CChess::Core::PieceColor startColor) override;
    void OnBestMoveFound(const std::string& bestmove, CChess::Core::PieceColor activeColor) override;
    void OnMoveMade(CChess::Core::PieceColor nextColor) override;
    void OnPerpetualMove(CChess::Core::PieceColor activeColor, bool perpetualLose) override;
    void OnMoveDraw(bool isPerpetualMove) override;
    void OnMoveInCheck() override;
    void OnMoveIllegal() override;

    // IBoardListener
    void OnPieceMoveBegin() override;
    void OnPieceMoveComplete(const std::string& move) override;
    void OnPieceMoveFailed(const CChess::Core::MoveValidation& moveValidate) override;
    void OnPieceCaptured(CChess::Core::PieceColor capturedColor) override;
    void OnChecked(CChess::Core::PieceColor checkedTeam) override;

    // IMenuPanelListener
    void OnStartGame() override;

    void NewGame();
    // Whether a restart or exit is still waiting for the game to be finalised (a search to end).
    bool IsFinalizing() const { return static_cast<bool>(finalizeTask); }
    bool IsTurnLoopRunning() const { return static_cast<bool>(playerMoveCoroutine); }

    // The game on the board as a record needs it: its start (a game FEN), its moves from there in
    // coordinate form, each added once the engine has accepted it and removed when taken back, and
    // its result ("1-0", "0-1", "1/2-1/2", or "*" while it goes on).
    const std::string& GameStartFen() const { return gameStartFen; }
    const std::vector<std::string>& GameMoves() const { return gameMoves; }
    const std::string& GameResult() const { return gameResult; }
    // How the game on the board ended; None while it goes on (and after a new game).
    enum class EndReason {
        None,
        Checkmate,
        Stalemate,
        TimeOut,
        // The side that made the repeating move loses, or wins against the other side's repetition.
        PerpetualLoss,
        PerpetualWin,
        DrawByRepetition,
        DrawByRule,
        // The rules board and the engine disagreed; the game was ended as a draw.
        Disagreement,
    };
    EndReason GameEndReason() const { return endReason; }
    // Continues a kept game with the seats and time limit already in GameState: the board at the
    // position after `moves` from `startFen` (a game FEN; empty: the standard start), the clocks at
    // the given seconds, `gameCount` as it was. The engine gets that position as its start, so a
    // repetition across the resume point is not seen and moves before it cannot be taken back.
    // False (and nothing changes) for moves that cannot be played from the start.
    bool ResumeGame(const std::string& startFen, const std::vector<std::string>& moves,
                    std::int32_t gameCount, std::int32_t redSeconds, std::int32_t blackSeconds);
    // Raised after the moves changed: a new game, an accepted move, an undo.
    Platform::Event<> OnGameMovesChanged;
    // Raised when the game on the board is over: it ended, or the player left it.
    Platform::Event<> OnGameClosed;

  protected:
    void Awake() override;

  private:
    void LoadGameData();
    Platform::Task PlayerMoveCoroutine();
    Platform::Task ComputerMakeMoveCoroutine();
    void EngineMoveByStrength();
    void HandleHumanTouch(CChess::Core::PieceColor color);
    void GameMate(CChess::Core::PieceColor winColor);
    void TimeOver(CChess::Core::PieceColor timeOutColor);
    // A move the rules accepted was refused by the engine, or the engine's own move by the rules.
    void EndGameOnDisagreement(const std::string& what);
    void EndGame();
    // Clocks, turn loop, a move in progress and engine reports: all stopped at once.
    void StopPlay();
    Platform::Task FinalizeGameCoroutine(std::function<void()> OnFinalized);
    Platform::Task WaitForSearchThen(std::function<void()> then);
    // A restart or exit while one is under way is refused (with a warning).
    bool RefusedWhileFinalizing() const;
    // The running game finalized, or an ended game's search waited for, then `then`.
    void FinalizeThen(std::function<void()> then);
    void LeaveGame();
    void UpdateTimeCounter(CChess::Core::PieceColor nextColor);
    void PauseTimeCounter(CChess::Core::PieceColor color);
    void UpdateUndoMoveState(bool forceDisabled);
    Data::IGameEventTrigger* Trigger() const;
    CChess::Core::PieceColor ActiveColor() const;

    Platform::Handle<Platform::Camera> cameraMain;
    Platform::TaskHandle playerMoveCoroutine;
    Platform::TaskHandle finalizeTask;

    void AcceptPendingMove();
    void SetResult(std::string result, EndReason reason);

    std::string gameStartFen;
    std::vector<std::string> gameMoves;
    // Made on the board, waiting for the engine's verdict.
    std::string pendingMove;
    std::string gameResult = "*";
    EndReason endReason = EndReason::None;
};

}  // namespace App::Managers
