#include "CChess/Engines/ChessEngineBehavior.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Core/Utils/UCCICommands.h"
#include "CChess/Engines/ChessEngineNative.h"
#include "CChess/Engines/EngineMoveStatus.h"
#include "Platform/Log/Log.h"
#include "Platform/Tasks/WaitForNextFrame.h"
#include "Platform/Tasks/WaitForSeconds.h"

namespace CChess::Engine {
namespace {

using Core::PieceColor;
using Core::UCCICommands;

bool Contains(std::string_view text, std::string_view keyword) {
    return text.find(keyword) != std::string_view::npos;
}

// The text after the first blank, or all of it when it has none.
std::string_view TextAfterFirstBlank(std::string_view text) {
    const auto blank = text.find(' ');
    if (blank == std::string_view::npos) {
        return text;
    }
    return text.substr(blank + 1);
}

// A decimal integer with optional blanks around it; anything else reads as no number.
std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const auto last = text.find_last_not_of(' ');
    const std::string_view digits = text.substr(first, last - first + 1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

ChessEngineBehavior::~ChessEngineBehavior() {
    Detach();
}

void ChessEngineBehavior::OnDestroy() {
    Detach();
}

void ChessEngineBehavior::Detach() {
    WaitForSearchEnd();
    ChessEngineNative::UnregisterCallback(this);
}

void ChessEngineBehavior::EngineInfo() {
    WaitForSearchEnd();
    ChessEngineNative::EngineInfo();
}

void ChessEngineBehavior::StartEngine() {
    Platform::Log::Info(std::string(CLASS_NAME) + ": StartEngine");
    WaitForSearchEnd();
    moves.clear();
    ChessEngineNative::RegisterCallback(this);
    terminated = false;
    // A second start must not leave two tasks polling the one slot.
    pollingTask.Stop();
    pollingTask = StartCoroutine(EngineListenerCoroutine());
    ChessEngineNative::StartEngine();
}

void ChessEngineBehavior::IsReady() {
    WaitForSearchEnd();
    ChessEngineNative::SendUcciCommand("isready");
}

void ChessEngineBehavior::NewGame(PieceColor startColor, const std::string& startFEN, bool useRandomMask,
                                  bool useBook) {
    ActiveColor = startColor;
    NewGame(startFEN, useRandomMask, useBook);
}

// Waiting for a running search first also keeps its late best move out of the new game: the search puts
// its reply into the slot before it ends, and the engine's "newgameok" replaces it before the polling
// task, which runs on this thread, can see it.
void ChessEngineBehavior::NewGame(const std::string& startPosFen, bool useRandomMask, bool useBook) {
    Platform::Log::Info(std::string(CLASS_NAME) + ": newGame");
    WaitForSearchEnd();
    moves.clear();
    positionOnNewGame = false;
    // An undo whose status reply has not been polled yet belongs to the old game; left set, it would
    // swallow the status of the new game's first move and the turn would never pass.
    isUndoMove = false;
    // A search for someone else that ended without a move must not claim the new game's replies.
    searchReplyTo = nullptr;
    StartFullFen = Core::FENUtils::GameFEN(startPosFen, ActiveColor, 0, 1);
    ChessEngineNative::NewGame(StartFullFen, useRandomMask, useBook);
}

void ChessEngineBehavior::ContinueGame(PieceColor startColor, const std::string& startFEN,
                                       const std::vector<std::string>& playedMoves, bool useRandomMask,
                                       bool useBook) {
    ActiveColor = startColor;
    NewGame(startFEN, useRandomMask, useBook);
    moves = playedMoves;
    if (moves.size() % 2 == 1) {
        ActiveColor = Core::EnumUtils::Opponent(ActiveColor);
    }
    // Sent once the engine has taken the new game: the engine's replies reach this side through a
    // slot of one, where the position's status would take the place of "newgameok".
    positionOnNewGame = !moves.empty();
}

void ChessEngineBehavior::GoDepth(std::int32_t depth) {
    StartSearch(UCCICommands::goDepth(depth), nullptr);
}

void ChessEngineBehavior::GoTimeLimit(std::int32_t seconds) {
    StartSearch(UCCICommands::goTimeSecs(seconds), nullptr);
}

void ChessEngineBehavior::GoDepthFor(std::int32_t depth, BestMoveListener& replyTo) {
    StartSearch(UCCICommands::goDepth(depth), &replyTo);
}

void ChessEngineBehavior::GoTimeLimitFor(std::int32_t seconds, BestMoveListener& replyTo) {
    StartSearch(UCCICommands::goTimeSecs(seconds), &replyTo);
}

void ChessEngineBehavior::MakeMove(const std::string& move) {
    WaitForSearchEnd();
    moves.push_back(move);
    SendGame();
}

void ChessEngineBehavior::UndoMove(PieceColor /*color*/) {
    // Callers offer undo only after a move of each side; fewer moves are dropped as far as they go.
    for (int removed = 0; removed < 2 && !moves.empty(); ++removed) {
        moves.pop_back();
    }
    if (moves.empty()) {
        return;
    }
    isUndoMove = true;
    WaitForSearchEnd();
    SendGame();
}

void ChessEngineBehavior::StopEngine() {
    WaitForSearchEnd();
    ChessEngineNative::StopEngine();
}

void ChessEngineBehavior::OnEngineMessage(const std::string& message) {
    engineMessageSlot.Put(message);
}

Platform::Task ChessEngineBehavior::WaitForThinking() {
    return WaitWhileThinking(Platform::Handle<ChessEngineBehavior>(this));
}

// A static coroutine over a weak handle, because the task that awaits this one may outlive the driver; a
// destroyed driver has joined its search already, so "not thinking" is then the right answer.
Platform::Task ChessEngineBehavior::WaitWhileThinking(Platform::Handle<ChessEngineBehavior> engine) {
    while (engine && engine->IsThinking()) {
        co_await Platform::WaitForNextFrame{};
    }
}

bool ChessEngineBehavior::IsThinking() const {
    return currentThinkingThread != nullptr && currentThinkingThread->IsAlive();
}

void ChessEngineBehavior::WaitForSearchEnd() {
    if (currentThinkingThread == nullptr) {
        return;
    }
    currentThinkingThread->Join();
    currentThinkingThread.reset();
}

// The new thread takes over the previous search thread and joins it before it calls the engine, so the
// frame loop never waits and two searches never overlap.
void ChessEngineBehavior::StartSearch(std::string command, BestMoveListenerLink replyTo) {
    searchReplyTo = std::move(replyTo);
    std::shared_ptr<Platform::WorkerThread> previous = std::move(currentThinkingThread);
    currentThinkingThread = std::make_unique<Platform::WorkerThread>(
        [previous = std::move(previous), command = std::move(command)]() mutable {
            if (previous != nullptr) {
                previous->Join();
            }
            previous.reset();
            ChessEngineNative::SendUcciCommand(command);
        });
}

void ChessEngineBehavior::SendGame() {
    ChessEngineNative::SendUcciCommand(
        UCCICommands::position(StartFullFen, UCCICommands::ToMovesString(moves)));
}

Platform::Task ChessEngineBehavior::EngineListenerCoroutine() {
    const Platform::WaitForSeconds pollInterval{POLL_INTERVAL_SEC};
    while (!terminated) {
        // Asked before the slot is emptied: a search thread puts its reply there before it ends, so
        // a search that had ended by now and whose reply is not in the slot gave none.
        const bool searchForSomeoneElseEnded = searchReplyTo && !IsThinking();
        if (auto message = engineMessageSlot.Take()) {
            HandleEngineMessage(*message);
        }
        if (searchForSomeoneElseEnded && searchReplyTo) {
            EndSearchWithoutMove();
        }
        co_await pollInterval;
    }
}

void ChessEngineBehavior::EndSearchWithoutMove() {
    const BestMoveListenerLink receiver = std::exchange(searchReplyTo, nullptr);
    if (auto* listener = receiver.Get()) {
        listener->OnNoBestMove();
    }
}

// The end of a search for someone else is theirs alone, with its line.
void ChessEngineBehavior::AnswerSearchForSomeoneElse(const std::string& message, bool bestMove) {
    const BestMoveListenerLink receiver = std::exchange(searchReplyTo, nullptr);
    if (auto* listener = receiver.Get()) {
        listener->OnEngineMsgReceived(message);
    }
    // Read through the link again: the line itself may have ended the listener's component.
    auto* listener = receiver.Get();
    if (listener == nullptr) {
        return;
    }
    if (bestMove) {
        listener->OnBestMoveFound(std::string(TextAfterFirstBlank(message)), ActiveColor);
    } else {
        listener->OnNoBestMove();
    }
}

void ChessEngineBehavior::HandleEngineMessage(const std::string& message) {
    const bool newGame = Contains(message, UCCICommands::FEEDBACK_NEWGAMEOK);
    const bool bestMove = !newGame && (Contains(message, UCCICommands::FEEDBACK_BESTMOVE_NO_BOOK) ||
                                       Contains(message, UCCICommands::FEEDBACK_BESTMOVE_USE_BOOK));
    const bool noBestMove = !newGame && !bestMove && Contains(message, UCCICommands::FEEDBACK_NOBESTMOVE);
    if ((bestMove || noBestMove) && searchReplyTo) {
        AnswerSearchForSomeoneElse(message, bestMove);
        return;
    }
    if (auto* listener = EngineListener.Get()) {
        listener->OnEngineMsgReceived(message);
    }

    if (newGame) {
        if (positionOnNewGame) {
            positionOnNewGame = false;
            // Answered with a move status, as an undo's position is; it passes no turn.
            isUndoMove = true;
            SendGame();
        }
        if (auto* listener = EngineListener.Get()) {
            listener->OnNewGame(ActiveColor);
        }
        return;
    }
    if (bestMove) {
        if (auto* listener = EngineListener.Get()) {
            listener->OnBestMoveFound(std::string(TextAfterFirstBlank(message)), ActiveColor);
        }
        return;
    }
    if (Contains(message, UCCICommands::FEEDBACK_MOVE_STATUS)) {
        HandleMoveStatus(message);
        return;
    }
    if (Contains(message, UCCICommands::FEEDBACK_STOPOK)) {
        terminated = true;
    }
}

void ChessEngineBehavior::HandleMoveStatus(const std::string& message) {
    const auto status = ParseDecimal(TextAfterFirstBlank(message));
    if (!status) {
        Platform::Log::Warning(std::string(CLASS_NAME) + ": unreadable move status: " + message);
        return;
    }
    RaiseMoveStatusEvent(*status, ActiveColor, isUndoMove, EngineListener.Get());
}

}  // namespace CChess::Engine
