#include "ComputerGame.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Utils/EngineConstants.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "CChess/Engines/ChessEngineBehavior.h"
#include "CChess/Engines/IChessEngineListener.h"
#include "Platform/Backends/Headless/HeadlessHost.h"

namespace EngineLinkTests {
namespace {

using CChess::Core::EngineConstants;
using CChess::Core::NotationUtils;
using CChess::Core::PieceColor;
using CChess::Engine::ChessEngineBehavior;
using Clock = std::chrono::steady_clock;
using End = ComputerGameOutcome::End;

constexpr double FRAME_SECONDS = 0.05;
constexpr auto MOVE_TIMEOUT = std::chrono::seconds(15);

PieceColor Other(PieceColor color) {
    return color == PieceColor::Red ? PieceColor::Black : PieceColor::Red;
}

const char* Name(PieceColor color) {
    return color == PieceColor::Red ? "Red" : "Black";
}

// The two computer players and the referee: reacts to the driver's events as the game would.
class ComputerPlayers : public CChess::Engine::IChessEngineListener {
  public:
    ComputerPlayers(ChessEngineBehavior& engine, const ComputerGameSettings& settings)
        : engine(engine), settings(settings), board(CChess::Core::Board::NewGameBoard()) {}

    const std::optional<ComputerGameOutcome>& Outcome() const { return outcome; }
    bool AwaitingMove() const { return awaitingMove; }
    Clock::time_point MoveRequestedAt() const { return moveRequestedAt; }
    void Fail(const std::string& reason) { Finish(End::Failure, reason); }

    void OnEngineMsgReceived(const std::string& msg) override {
        constexpr std::string_view prefix = "status ";
        if (msg.rfind(prefix, 0) != 0) {
            return;
        }
        std::int32_t value = 0;
        const char* first = msg.data() + prefix.size();
        std::from_chars(first, msg.data() + msg.size(), value);
        lastStatus = value;
    }

    void OnNewGame(PieceColor startColor) override {
        sideToMove = startColor;
        RequestMove();
    }

    void OnBestMoveFound(const std::string& bestmove, PieceColor activeColor) override {
        awaitingMove = false;
        if (activeColor != sideToMove) {
            return Fail("best move for the wrong side: " + bestmove);
        }
        const auto [from, to] = NotationUtils::SplitMoveString(bestmove);
        const auto verdict =
            board->CheckLegalMove(NotationUtils::ColumnIndex(from), NotationUtils::RowIndex(from),
                                  NotationUtils::ColumnIndex(to), NotationUtils::RowIndex(to), sideToMove);
        if (verdict.MoveValidate != CChess::Core::MoveValidateEnum::LegalMove) {
            return Fail("the rules core refused the engine's move " + bestmove + " (" + verdict.Description +
                        ") in " + board->PositionFEN());
        }
        board->MakeMove(from, to);
        ++plies;
        engine.MakeMove(bestmove);
    }

    void OnMoveMade(PieceColor nextColor) override {
        if (nextColor != Other(sideToMove)) {
            return Fail("the driver passed the turn to the wrong side");
        }
        sideToMove = nextColor;
        if (!MateFlagsAgree()) {
            return;
        }
        if (!board->HasAnyLegalMove(sideToMove)) {
            return Finish(End::Checkmate, Name(Other(sideToMove)));
        }
        if (plies >= settings.maxPlies) {
            return Finish(End::Unfinished, {});
        }
        RequestMove();
    }

    void OnPerpetualMove(PieceColor activeColor, bool perpetualLose) override {
        sideToMove = Other(activeColor);
        if (!MateFlagsAgree()) {
            return;
        }
        Finish(End::Perpetual, Name(perpetualLose ? Other(activeColor) : activeColor));
    }

    void OnMoveDraw(bool /*isPerpetualMove*/) override {
        sideToMove = Other(sideToMove);
        if (!MateFlagsAgree()) {
            return;
        }
        Finish(End::Draw, {});
    }

    void OnMoveInCheck() override { Fail("the engine rejected a move as leaving the mover in check"); }
    void OnMoveIllegal() override { Fail("the engine rejected a move as illegal"); }

  private:
    void RequestMove() {
        const ComputerSide& side = sideToMove == PieceColor::Red ? settings.red : settings.black;
        awaitingMove = true;
        moveRequestedAt = Clock::now();
        if (side.depth > 0) {
            engine.GoDepth(side.depth);
        } else {
            engine.GoTimeLimit(side.seconds);
        }
    }

    // The engine's "no legal move" flag and the rules core's test on the side now to move.
    bool MateFlagsAgree() {
        const bool engineMate = (lastStatus & EngineConstants::MOVE_MATE) != 0;
        const bool rulesMate = !board->HasAnyLegalMove(sideToMove);
        if (engineMate == rulesMate) {
            return true;
        }
        Fail("the engine's status " + std::to_string(lastStatus) +
             " and the rules core disagree on mate in " + board->PositionFEN() + " with " + Name(sideToMove) +
             " to move");
        return false;
    }

    void Finish(End end, std::string detail) {
        if (outcome) {
            return;
        }
        awaitingMove = false;
        outcome = ComputerGameOutcome{end, plies, std::move(detail)};
    }

    ChessEngineBehavior& engine;
    const ComputerGameSettings& settings;
    std::unique_ptr<CChess::Core::Board> board;
    PieceColor sideToMove = PieceColor::Red;
    std::int32_t lastStatus = 0;
    int plies = 0;
    bool awaitingMove = false;
    Clock::time_point moveRequestedAt;
    std::optional<ComputerGameOutcome> outcome;
};

}  // namespace

std::string ComputerSide::Describe() const {
    if (depth > 0) {
        return "depth " + std::to_string(depth);
    }
    return std::to_string(seconds) + " s";
}

const char* ComputerGameOutcome::EndName(End end) {
    switch (end) {
        case End::Checkmate:
            return "checkmate";
        case End::Draw:
            return "draw";
        case End::Perpetual:
            return "perpetual";
        case End::Unfinished:
            return "unfinished";
        case End::Failure:
            return "failure";
    }
    return "unknown";
}

ComputerGameOutcome PlayComputerGame(const ComputerGameSettings& settings) {
    std::optional<ComputerPlayers> players;  // outlives the host, whose driver calls it
    Platform::HeadlessHost host;
    auto& engine = host.Scene().CreateObject("ChessEngine").AddComponent<ChessEngineBehavior>();
    players.emplace(engine, settings);
    engine.EngineListener = &*players;
    engine.StartEngine();
    engine.NewGame(settings.startColor, std::string(CChess::Core::FENUtils::DEFAULT_START_POS_FEN), true,
                   false);

    const auto deadline = Clock::now() + settings.timeout;
    while (!players->Outcome()) {
        host.Step(FRAME_SECONDS);
        const auto now = Clock::now();
        if (now > deadline) {
            players->Fail("the game took longer than its time limit");
        }
        if (!players->AwaitingMove()) {
            continue;
        }
        if (now - players->MoveRequestedAt() > MOVE_TIMEOUT) {
            players->Fail("no best move arrived");
        }
        // Leaves the search thread the processor between frames.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    engine.EngineListener = nullptr;
    return *players->Outcome();
}

}  // namespace EngineLinkTests
