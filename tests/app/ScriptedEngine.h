#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Core/Utils/UCCICommands.h"
#include "CChess/Engines/EngineListenerLink.h"
#include "CChess/Engines/EngineMoveStatus.h"
#include "CChess/Engines/IChessEngineBehavior.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Tasks/WaitForNextFrame.h"

namespace AppTests {

// An engine for the game's tests that runs no search and waits on no clock: the test chooses every
// reply, and the replies reach the listener through the same calls the driver makes, on the frame
// loop (in the next frame's Update), with the driver's status table. By default a new game is
// confirmed and every move accepted with status 0; a move takes the next of `statuses` when the test
// queued one. A search takes the next of `bestMoves` at once when one is queued; otherwise it runs
// until the test answers it (`Answer`) or ends it without a move (`EndSearch`: a search for someone
// else, a hint's, then hears OnNoBestMove on the next frame, as the driver tells it at its next poll).
class ScriptedEngine : public Platform::Component, public CChess::Engine::IChessEngineBehavior {
  public:
    // What the game asked, as the driver would have sent it: "position fen ... moves ...",
    // "go depth 1", "go time 2000"; a new game as "newgame" and its game FEN.
    std::vector<std::string> commands;
    std::deque<std::int32_t> statuses;
    std::deque<std::string> bestMoves;
    std::string StartFullFen;

    bool IsThinking() const { return thinking; }
    bool HasListener() const { return static_cast<bool>(listener); }
    const std::vector<std::string>& Moves() const { return moves; }
    bool Sent(const std::string& command) const {
        for (const auto& sent : commands) {
            if (sent == command) return true;
        }
        return false;
    }
    bool SentPart(const std::string& part) const {
        for (const auto& sent : commands) {
            if (sent.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // The running search's best move, delivered on the next frame.
    void Answer(const std::string& move) {
        thinking = false;
        CChess::Engine::EngineListenerLink replyTo = searchReplyTo;
        searchReplyTo = nullptr;
        Post([this, move, replyTo] {
            CChess::Engine::IChessEngineListener* receiver = replyTo ? replyTo.Get() : listener.Get();
            if (receiver == nullptr) return;
            receiver->OnEngineMsgReceived("bestmove_nobook " + move);
            receiver->OnBestMoveFound(move, activeColor);
        });
    }
    void EndSearch() {
        thinking = false;
        CChess::Engine::BestMoveListenerLink replyTo = searchReplyTo;
        searchReplyTo = nullptr;
        if (!replyTo) return;
        Post([replyTo] {
            if (auto* receiver = replyTo.Get()) receiver->OnNoBestMove();
        });
    }

    // IChessEngineBehavior
    void StartEngine() override {}
    void NewGame(CChess::Core::PieceColor startColor, const std::string& startFEN, bool /*useRandomMask*/,
                 bool /*useBook*/) override {
        activeColor = startColor;
        moves.clear();
        isUndoMove = false;
        searchReplyTo = nullptr;
        StartFullFen = CChess::Core::FENUtils::GameFEN(startFEN, activeColor, 0, 1);
        commands.push_back("newgame " + StartFullFen);
        // As in the driver's one message slot, the confirmation replaces a reply not yet handled.
        pending.clear();
        Post([this] {
            if (auto* receiver = listener.Get()) {
                receiver->OnEngineMsgReceived("newgameok");
                receiver->OnNewGame(activeColor);
            }
        });
    }
    void ContinueGame(CChess::Core::PieceColor startColor, const std::string& startFEN,
                      const std::vector<std::string>& playedMoves, bool useRandomMask,
                      bool useBook) override {
        NewGame(startColor, startFEN, useRandomMask, useBook);
        moves = playedMoves;
        if (moves.size() % 2 == 1) {
            activeColor = activeColor == CChess::Core::PieceColor::Red ? CChess::Core::PieceColor::Black
                                                                       : CChess::Core::PieceColor::Red;
        }
        if (!moves.empty()) SendGame();
    }
    void GoDepth(std::int32_t depth) override {
        StartSearch(CChess::Core::UCCICommands::goDepth(depth), nullptr);
    }
    void GoTimeLimit(std::int32_t seconds) override {
        StartSearch(CChess::Core::UCCICommands::goTimeSecs(seconds), nullptr);
    }
    void GoDepthFor(std::int32_t depth, CChess::Engine::BestMoveListener& replyTo) override {
        StartSearch(CChess::Core::UCCICommands::goDepth(depth), &replyTo);
    }
    void GoTimeLimitFor(std::int32_t seconds, CChess::Engine::BestMoveListener& replyTo) override {
        StartSearch(CChess::Core::UCCICommands::goTimeSecs(seconds), &replyTo);
    }
    void MakeMove(const std::string& move) override {
        moves.push_back(move);
        SendGame();
        std::int32_t status = 0;
        if (!statuses.empty()) {
            status = statuses.front();
            statuses.pop_front();
        }
        PostStatus(status);
    }
    void UndoMove(CChess::Core::PieceColor /*color*/) override {
        for (int removed = 0; removed < 2 && !moves.empty(); ++removed)
            moves.pop_back();
        if (moves.empty()) return;
        isUndoMove = true;
        SendGame();
        PostStatus(0);
    }
    void StopEngine() override {}
    CChess::Core::PieceColor GetActiveColor() const override { return activeColor; }
    Platform::Task WaitForThinking() override {
        return WaitWhileThinking(Platform::Handle<ScriptedEngine>(this));
    }
    void RegisterListener(CChess::Engine::IChessEngineListener* newListener) override {
        listener = newListener;
    }

  protected:
    void Update() override {
        auto due = std::move(pending);
        pending.clear();
        for (auto& reply : due)
            reply();
    }

  private:
    static Platform::Task WaitWhileThinking(Platform::Handle<ScriptedEngine> engine) {
        while (engine && engine->thinking) {
            co_await Platform::WaitForNextFrame{};
        }
    }

    void Post(std::function<void()> reply) { pending.push_back(std::move(reply)); }
    void PostStatus(std::int32_t status) {
        Post([this, status] {
            if (auto* receiver = listener.Get())
                receiver->OnEngineMsgReceived("status " + std::to_string(status));
            CChess::Engine::RaiseMoveStatusEvent(status, activeColor, isUndoMove, listener.Get());
        });
    }
    void SendGame() {
        commands.push_back(CChess::Core::UCCICommands::position(
            StartFullFen, CChess::Core::UCCICommands::ToMovesString(moves)));
    }
    void StartSearch(std::string command, CChess::Engine::BestMoveListener* replyTo) {
        commands.push_back(std::move(command));
        thinking = true;
        searchReplyTo = replyTo;
        if (!bestMoves.empty()) {
            const std::string move = bestMoves.front();
            bestMoves.pop_front();
            Answer(move);
        }
    }

    CChess::Engine::EngineListenerLink listener;
    CChess::Engine::BestMoveListenerLink searchReplyTo;
    CChess::Core::PieceColor activeColor = CChess::Core::PieceColor::Red;
    std::vector<std::string> moves;
    std::vector<std::function<void()>> pending;
    bool isUndoMove = false;
    bool thinking = false;
};

}  // namespace AppTests
