#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CChess/Core/Data/PieceColor.h"
#include "CChess/Engines/EngineListenerLink.h"
#include "CChess/Engines/EngineMessageSlot.h"
#include "CChess/Engines/IChessEngineBehavior.h"
#include "CChess/Engines/IChessEngineListener.h"
#include "CChess/Engines/IEngineNativeCallback.h"
#include "CChess/Engines/IUCCIEngine.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Threads/WorkerThread.h"

namespace CChess::Engine {

// The component through which the game talks to the engine. It keeps the game as a list of move texts,
// sends the whole game after every move, runs each search on a thread of its own and turns the engine's
// replies into listener calls on the frame loop: replies wait in one message slot that a polling task
// empties every 0.25 s of game time.
//
// The engine takes no overlapping calls, so every operation that calls into it first waits for a running
// search to end (a new search does that wait on its own thread). Destroying the component waits for a
// running search too, so its reply never reaches a destroyed object.
class ChessEngineBehavior : public Platform::Component,
                            public IUCCIEngine,
                            public IEngineNativeCallback,
                            public IChessEngineBehavior {
  public:
    ~ChessEngineBehavior() override;

    // Set directly by the game; cleared when a game is finalised, so that late replies are dropped.
    EngineListenerLink EngineListener;
    // The side the driver believes to move; flipped on every ordinary move the engine accepts.
    Core::PieceColor ActiveColor = Core::PieceColor::Red;
    // Game FEN of the current game's start position.
    std::string StartFullFen;

    // IUCCIEngine
    void EngineInfo() override;
    void StartEngine() override;
    void IsReady() override;
    void NewGame(const std::string& startPosFen, bool useRandomMask, bool useBook) override;
    void GoDepth(std::int32_t depth) override;
    void GoTimeLimit(std::int32_t seconds) override;
    void MakeMove(const std::string& move) override;
    void StopEngine() override;

    // IEngineNativeCallback: called on the thread that called into the engine.
    void OnEngineMessage(const std::string& message) override;

    // IChessEngineBehavior (the operations not already declared above)
    void NewGame(Core::PieceColor startColor, const std::string& startFEN, bool useRandomMask,
                 bool useBook) override;
    void UndoMove(Core::PieceColor color) override;
    // A game taken up again: the engine gets its start position (opened by `startColor`) and every
    // move played since, so that its rulings (repetition, perpetual check) and undo see the whole
    // game. The reply to the position is not a move of the game.
    void ContinueGame(Core::PieceColor startColor, const std::string& startFEN,
                      const std::vector<std::string>& playedMoves, bool useRandomMask, bool useBook) override;
    Core::PieceColor GetActiveColor() const override { return ActiveColor; }
    Platform::Task WaitForThinking() override;
    void RegisterListener(IChessEngineListener* listener) override { EngineListener = listener; }
    void GoDepthFor(std::int32_t depth, BestMoveListener& replyTo) override;
    void GoTimeLimitFor(std::int32_t seconds, BestMoveListener& replyTo) override;

    // Whether a search runs on its thread now (a headless driver waits for it to keep its runs
    // repeatable).
    bool IsThinking() const;

  protected:
    void OnDestroy() override;

  private:
    static constexpr float POLL_INTERVAL_SEC = 0.25f;
    static constexpr const char* CLASS_NAME = "ChessEngineBehavior";

    static Platform::Task WaitWhileThinking(Platform::Handle<ChessEngineBehavior> engine);
    Platform::Task EngineListenerCoroutine();
    void HandleEngineMessage(const std::string& message);
    // A search for someone else whose thread has ended without a best move: it hears that none
    // comes.
    void EndSearchWithoutMove();
    void AnswerSearchForSomeoneElse(const std::string& message, bool bestMove);
    void HandleMoveStatus(const std::string& message);

    void WaitForSearchEnd();
    void StartSearch(std::string command, BestMoveListenerLink replyTo);
    void SendGame();
    void Detach();

    Platform::TaskHandle pollingTask;

    EngineMessageSlot engineMessageSlot;
    // The receiver of the running search's best move when it is not the game (a hint's search).
    BestMoveListenerLink searchReplyTo;
    std::vector<std::string> moves;
    std::unique_ptr<Platform::WorkerThread> currentThinkingThread;
    bool isUndoMove = false;
    // A continued game's moves still to be sent when the engine confirms the new game.
    bool positionOnNewGame = false;
    bool terminated = false;
};

}  // namespace CChess::Engine
