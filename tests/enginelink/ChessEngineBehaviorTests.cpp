#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CChess/Core/Data/PieceColor.h"
#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "CChess/Engines/ChessEngineBehavior.h"
#include "CChess/Engines/ChessEngineNative.h"
#include "EngineLinkTestSupport.h"
#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/Component.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Runtime/Time.h"

namespace EngineLinkTests {
namespace {

using CChess::Core::FENUtils;
using CChess::Core::PieceColor;
using CChess::Engine::ChessEngineBehavior;
using CChess::Engine::ChessEngineNative;
using Platform::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string START_PLACEMENT(FENUtils::DEFAULT_START_POS_FEN);

// A move text the rules core accepts for `color` in the start position.
bool IsLegalStartMove(const std::string& move, PieceColor color) {
    if (move.size() != 4) {
        return false;
    }
    auto board = CChess::Core::Board::NewGameBoard();
    const auto [from, to] = CChess::Core::NotationUtils::SplitMoveString(move);
    using CChess::Core::NotationUtils;
    const auto verdict =
        board->CheckLegalMove(NotationUtils::ColumnIndex(from), NotationUtils::RowIndex(from),
                              NotationUtils::ColumnIndex(to), NotationUtils::RowIndex(to), color);
    return verdict.MoveValidate == CChess::Core::MoveValidateEnum::LegalMove;
}

// The driver as it is, noting the thread each reply is delivered on.
class ThreadNotingEngine : public ChessEngineBehavior {
  public:
    std::vector<std::pair<std::string, std::thread::id>> delivered;

    void OnEngineMessage(const std::string& message) override {
        {
            const std::lock_guard lock(mutex);
            delivered.emplace_back(message, std::this_thread::get_id());
        }
        ChessEngineBehavior::OnEngineMessage(message);
    }
    std::vector<std::pair<std::string, std::thread::id>> Delivered() {
        const std::lock_guard lock(mutex);
        return delivered;
    }

  private:
    std::mutex mutex;
};

class ChessEngineBehaviorTest : public ::testing::Test {
  protected:
    RecordingListener listener;  // declared before the host, so it outlives the driver
    Platform::HeadlessHost host;
    Platform::GameObject& engineObject = host.Scene().CreateObject("ChessEngine");
    ThreadNotingEngine& engine = engineObject.AddComponent<ThreadNotingEngine>();
    Platform::LogCapture log;

    void SetUp() override {
        engine.EngineListener = &listener;
        engine.StartEngine();
        Poll();
        listener.Clear();
        log.Clear();
    }

    // Exactly one pass of the polling task: 0.25 s of game time.
    void Poll() { host.AdvanceSeconds(0.25, 0.05); }

    void StartGame(PieceColor startColor, const std::string& placement = START_PLACEMENT) {
        engine.NewGame(startColor, placement, true, false);
        Poll();
        ASSERT_THAT(listener.events, ElementsAre("OnNewGame(" + ColorName(startColor) + ")"));
        listener.Clear();
        log.Clear();
    }

    void PlayOrdinaryMoves(const std::vector<std::string>& moves) {
        for (const auto& move : moves) {
            const PieceColor next =
                engine.ActiveColor == PieceColor::Red ? PieceColor::Black : PieceColor::Red;
            engine.MakeMove(move);
            Poll();
            ASSERT_THAT(listener.events, ElementsAre("OnMoveMade(" + ColorName(next) + ")")) << move;
            listener.Clear();
        }
        log.Clear();
    }

    bool WaitForEvent() {
        return StepUntil(host, [this] { return !listener.events.empty(); });
    }
};

TEST_F(ChessEngineBehaviorTest, NewGameForBlackSendsTheSideLetterAndConfirmsOnTheNextPass) {
    engine.NewGame(PieceColor::Black, START_PLACEMENT, true, false);
    EXPECT_EQ(engine.StartFullFen, START_PLACEMENT + " b");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ChessEngineBehavior: newGame"));

    host.AdvanceSeconds(0.2, 0.05);
    EXPECT_THAT(listener.events, IsEmpty()) << "replies wait for the polling task";
    host.AdvanceSeconds(0.05, 0.05);
    EXPECT_THAT(listener.messages, ElementsAre("newgameok"));
    EXPECT_THAT(listener.events, ElementsAre("OnNewGame(Black)"));
    listener.Clear();

    // Only an engine that believes Black to move accepts a Black opening move.
    engine.MakeMove("h9g7");
    Poll();
    EXPECT_THAT(listener.messages, ElementsAre("status 0"));
    EXPECT_THAT(listener.events, ElementsAre("OnMoveMade(Red)"));
}

TEST_F(ChessEngineBehaviorTest, AnOrdinaryMoveSendsTheWholeGameAndPassesTheTurn) {
    StartGame(PieceColor::Red);
    engine.MakeMove("h2e2");
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "UCCI command: position fen " + START_PLACEMENT + " w moves h2e2"));
    Poll();
    EXPECT_THAT(listener.messages, ElementsAre("status 0"));
    EXPECT_THAT(listener.events, ElementsAre("OnMoveMade(Black)"));
    EXPECT_EQ(engine.GetActiveColor(), PieceColor::Black);

    engine.MakeMove("h9g7");
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "UCCI command: position fen " + START_PLACEMENT + " w moves h2e2 h9g7"));
}

// Positions where the real engine's status for one move lands on each kind of row of the status table.
struct EngineStatusCase {
    const char* name;
    const char* placement;
    PieceColor startColor;
    std::vector<std::string> ordinaryMoves;
    std::string lastMove;
    std::string expectedReply;
    std::string expectedEvent;
    PieceColor colorAfter;

    friend void PrintTo(const EngineStatusCase& param, std::ostream* os) { *os << param.name; }
};

class EngineStatusTest : public ChessEngineBehaviorTest,
                         public ::testing::WithParamInterface<EngineStatusCase> {};

TEST_P(EngineStatusTest, TheEnginesStatusBecomesItsEvent) {
    const auto& param = GetParam();
    StartGame(param.startColor, param.placement);
    PlayOrdinaryMoves(param.ordinaryMoves);
    engine.MakeMove(param.lastMove);
    Poll();
    EXPECT_THAT(listener.messages, ElementsAre(param.expectedReply));
    EXPECT_THAT(listener.events, ElementsAre(param.expectedEvent));
    EXPECT_EQ(engine.ActiveColor, param.colorAfter);
}

INSTANTIATE_TEST_SUITE_P(
    RealEngine, EngineStatusTest,
    ::testing::Values(
        // A Red Advisor takes the last Black Soldier: capture, and no attacking piece is left.
        EngineStatusCase{"CaptureOfTheLastAttacker",
                         "3k5/9/9/9/9/9/9/9/4p4/3AK4",
                         PieceColor::Red,
                         {},
                         "d0e1",
                         "status 65",
                         "OnMoveDraw(rule)",
                         PieceColor::Red},
        // A Rook takes a Horse and mates the bare General: capture, check and mate are an ordinary move.
        EngineStatusCase{"CaptureCheckAndMate",
                         "1n2k4/R8/1R7/9/9/9/9/9/9/3K5",
                         PieceColor::Red,
                         {},
                         "b7b9",
                         "status 7",
                         "OnMoveMade(Black)",
                         PieceColor::Black},
        EngineStatusCase{"IllegalMove",
                         START_PLACEMENT.c_str(),
                         PieceColor::Red,
                         {"h2e2"},
                         "a9a5",
                         "status 256",
                         "OnMoveIllegal()",
                         PieceColor::Black},
        // A Red Rook checks the Black General up and down the palace; Red's check that repeats the
        // position for the fourth time makes Red the offender: check + repetition + mover loses.
        EngineStatusCase{
            "PerpetualCheckByTheMover",
            "R3k4/9/9/9/9/9/9/9/9/3K5",
            PieceColor::Black,
            {"e9e8", "a9a8", "e8e9", "a8a9", "e9e8", "a9a8", "e8e9", "a8a9", "e9e8", "a9a8", "e8e9"},
            "a8a9",
            "status 42",
            "OnPerpetualMove(Red,lose)",
            PieceColor::Red},
        // The same chase from Red's side: Black's escape repeats the position first, and the offender is
        // Red, the side now to move.
        EngineStatusCase{
            "PerpetualCheckByTheOpponent",
            "4k4/R8/9/9/9/9/9/9/9/3K5",
            PieceColor::Red,
            {"a8a9", "e9e8", "a9a8", "e8e9", "a8a9", "e9e8", "a9a8", "e8e9", "a8a9", "e9e8", "a9a8"},
            "e8e9",
            "status 24",
            "OnPerpetualMove(Black,win)",
            PieceColor::Black},
        // The Red Rook on e1 is pinned against its General by the Black Rook on e5.
        EngineStatusCase{"MoveIntoCheck",
                         "3k5/9/9/9/4r4/9/9/9/4R4/4K4",
                         PieceColor::Red,
                         {},
                         "e1d1",
                         "status 128",
                         "OnMoveInCheck()",
                         PieceColor::Red}),
    [](const auto& info) { return std::string(info.param.name); });

// The driver's reading of every row of the status table, fed as the bridge would deliver it.
struct StatusRow {
    int status;
    std::string expectedEvent;
    bool passesTurn;

    friend void PrintTo(const StatusRow& param, std::ostream* os) { *os << "status " << param.status; }
};

class StatusTableTest : public ChessEngineBehaviorTest, public ::testing::WithParamInterface<StatusRow> {};

TEST_P(StatusTableTest, FirstMatchingRowWins) {
    StartGame(PieceColor::Red);
    engine.OnEngineMessage("status " + std::to_string(GetParam().status));
    Poll();
    EXPECT_THAT(listener.events, ElementsAre(GetParam().expectedEvent));
    EXPECT_EQ(engine.ActiveColor, GetParam().passesTurn ? PieceColor::Black : PieceColor::Red);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StatusTableTest,
    ::testing::Values(
        StatusRow{0, "OnMoveMade(Black)", true}, StatusRow{7, "OnMoveMade(Black)", true},
        StatusRow{8, "OnMoveDraw(perpetual)", false}, StatusRow{10, "OnMoveDraw(perpetual)", false},
        StatusRow{15, "OnMoveDraw(perpetual)", false}, StatusRow{16, "OnPerpetualMove(Red,win)", false},
        StatusRow{26, "OnPerpetualMove(Red,win)", false}, StatusRow{31, "OnPerpetualMove(Red,win)", false},
        StatusRow{32, "OnPerpetualMove(Red,lose)", false}, StatusRow{42, "OnPerpetualMove(Red,lose)", false},
        StatusRow{47, "OnPerpetualMove(Red,lose)", false}, StatusRow{64, "OnMoveDraw(rule)", false},
        StatusRow{65, "OnMoveDraw(rule)", false}, StatusRow{127, "OnMoveDraw(rule)", false},
        StatusRow{128, "OnMoveInCheck()", false}, StatusRow{129, "OnMoveDraw(rule)", false},
        StatusRow{256, "OnMoveIllegal()", false}),
    [](const auto& info) { return "Status" + std::to_string(info.param.status); });

TEST_F(ChessEngineBehaviorTest, AnUnreadableStatusRaisesNothingAndIsReported) {
    StartGame(PieceColor::Red);
    engine.OnEngineMessage("status x");
    Poll();
    EXPECT_THAT(listener.messages, ElementsAre("status x"));
    EXPECT_THAT(listener.events, IsEmpty());
    EXPECT_EQ(engine.ActiveColor, PieceColor::Red);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "status x"));
}

TEST_F(ChessEngineBehaviorTest, WithoutAListenerTheTurnStillPasses) {
    StartGame(PieceColor::Red);
    engine.EngineListener = nullptr;
    engine.MakeMove("h2e2");
    Poll();
    EXPECT_EQ(engine.ActiveColor, PieceColor::Black);
    EXPECT_THAT(listener.messages, IsEmpty());

    engine.RegisterListener(&listener);
    engine.MakeMove("h9g7");
    Poll();
    EXPECT_THAT(listener.events, ElementsAre("OnMoveMade(Red)"));
}

// A listener that is itself a scene component, as the game manager is.
struct ListenerComponent : Platform::Component, RecordingListener {};

TEST_F(ChessEngineBehaviorTest, ADestroyedListenerComponentIsNoLongerCalled) {
    auto& listenerObject = host.Scene().CreateObject("GameManager");
    auto& component = listenerObject.AddComponent<ListenerComponent>();
    engine.EngineListener = &component;
    engine.OnEngineMessage("readyok");
    Poll();
    EXPECT_THAT(component.messages, ElementsAre("readyok"));

    host.Scene().Destroy(listenerObject);
    host.Step(0.05);
    EXPECT_FALSE(engine.EngineListener);
    engine.OnEngineMessage("status 0");
    Poll();
    EXPECT_EQ(engine.ActiveColor, PieceColor::Black) << "the status is still applied";
}

TEST_F(ChessEngineBehaviorTest, UndoWithFourMovesResendsTwoAndRaisesNothingForTheirStatus) {
    StartGame(PieceColor::Red);
    PlayOrdinaryMoves({"h2e2", "h9g7", "b0c2", "b9c7"});
    ASSERT_EQ(engine.ActiveColor, PieceColor::Red);

    engine.UndoMove(PieceColor::Red);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "UCCI command: position fen " + START_PLACEMENT + " w moves h2e2 h9g7"));
    Poll();
    EXPECT_THAT(listener.messages, ElementsAre("status 0"));
    EXPECT_THAT(listener.events, IsEmpty());
    EXPECT_EQ(engine.ActiveColor, PieceColor::Red);

    engine.MakeMove("i0i1");
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "UCCI command: position fen " + START_PLACEMENT + " w moves h2e2 h9g7 i0i1"));
    Poll();
    EXPECT_THAT(listener.events, ElementsAre("OnMoveMade(Black)"));
}

TEST_F(ChessEngineBehaviorTest, UndoWithTwoMovesSendsNothingAndTheNextMoveSendsTheGameAgain) {
    StartGame(PieceColor::Red);
    PlayOrdinaryMoves({"h2e2", "h9g7"});

    engine.UndoMove(PieceColor::Red);
    Poll();
    EXPECT_FALSE(log.ContainsPart(LogLevel::Info, "UCCI command: "));
    EXPECT_THAT(listener.messages, IsEmpty());
    EXPECT_EQ(engine.ActiveColor, PieceColor::Red);

    engine.MakeMove("b0c2");
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "UCCI command: position fen " + START_PLACEMENT + " w moves b0c2"));
    Poll();
    EXPECT_THAT(listener.events, ElementsAre("OnMoveMade(Black)"));
}

TEST_F(ChessEngineBehaviorTest, ANewGameRightAfterAnUndoStartsWithNoUndoPending) {
    StartGame(PieceColor::Red);
    PlayOrdinaryMoves({"h2e2", "h9g7", "b0c2", "b9c7"});

    engine.UndoMove(PieceColor::Red);  // its status reply is not polled before the new game
    engine.NewGame(PieceColor::Red, START_PLACEMENT, true, false);
    Poll();
    ASSERT_THAT(listener.events, ElementsAre("OnNewGame(Red)"));
    listener.Clear();

    engine.MakeMove("h2e2");
    Poll();
    EXPECT_THAT(listener.messages, ElementsAre("status 0"));
    EXPECT_THAT(listener.events, ElementsAre("OnMoveMade(Black)"));
    EXPECT_EQ(engine.ActiveColor, PieceColor::Black);
}

class BestMoveReplyTest : public ChessEngineBehaviorTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(BestMoveReplyTest, BookAndSearchedMovesAreReportedAlike) {
    StartGame(PieceColor::Black);
    engine.OnEngineMessage(std::string(GetParam()) + " b0c2");
    Poll();
    EXPECT_THAT(listener.events, ElementsAre("OnBestMoveFound(b0c2,Black)"));
    EXPECT_EQ(engine.ActiveColor, PieceColor::Black);
}

INSTANTIATE_TEST_SUITE_P(Keywords, BestMoveReplyTest, ::testing::Values("bestmove_book", "bestmove_nobook"));

TEST_F(ChessEngineBehaviorTest, OfTwoRepliesBetweenPassesOnlyTheSecondIsHandled) {
    StartGame(PieceColor::Red);
    engine.OnEngineMessage("bestmove_nobook h2e2");
    engine.OnEngineMessage("bestmove_nobook b0c2");
    Poll();
    EXPECT_THAT(listener.messages, ElementsAre("bestmove_nobook b0c2"));
    EXPECT_THAT(listener.events, ElementsAre("OnBestMoveFound(b0c2,Red)"));
}

TEST_F(ChessEngineBehaviorTest, AReplyMadeWhileTheListenerHandlesOneWaitsForTheNextPass) {
    StartGame(PieceColor::Red);
    listener.onEvent = [this](const std::string& event) {
        if (event == "OnBestMoveFound(h2e2,Red)") {
            engine.MakeMove("h2e2");
        }
    };
    engine.OnEngineMessage("bestmove_nobook h2e2");
    Poll();
    EXPECT_THAT(listener.events, ElementsAre("OnBestMoveFound(h2e2,Red)"));
    Poll();
    EXPECT_THAT(listener.events, ElementsAre("OnBestMoveFound(h2e2,Red)", "OnMoveMade(Black)"));
}

TEST_F(ChessEngineBehaviorTest, PollingStandsStillAtTimeScaleZero) {
    StartGame(PieceColor::Red);
    Platform::Time::SetTimeScale(0.0f);
    engine.MakeMove("h2e2");
    host.AdvanceSeconds(5.0, 0.05);
    EXPECT_THAT(listener.messages, IsEmpty());

    Platform::Time::SetTimeScale(1.0f);
    Poll();
    EXPECT_THAT(listener.events, ElementsAre("OnMoveMade(Black)"));
}

TEST_F(ChessEngineBehaviorTest, ASecondStartLeavesOnePollingTask) {
    host.AdvanceSeconds(0.1, 0.05);  // game time 0.35: the first task next polls at 0.5
    engine.StartEngine();            // polls now, then at 0.6
    engine.OnEngineMessage("bestmove_nobook h2e2");
    host.AdvanceSeconds(0.15, 0.05);
    EXPECT_THAT(listener.events, IsEmpty()) << "the earlier task was stopped";
    host.AdvanceSeconds(0.1, 0.05);
    EXPECT_THAT(listener.events, ElementsAre("OnBestMoveFound(h2e2,Red)"));
}

TEST_F(ChessEngineBehaviorTest, StopokEndsThePollingTaskAndAStartResumesIt) {
    engine.StopEngine();
    Poll();
    EXPECT_THAT(listener.messages, ElementsAre("stopok"));
    EXPECT_FALSE(ChessEngineNative::IsEngineStarted());

    engine.OnEngineMessage("bestmove_nobook h2e2");
    host.AdvanceSeconds(1.0, 0.05);
    EXPECT_THAT(listener.events, IsEmpty()) << "no task polls any more";

    // The new task's first pass runs at once and finds the reply still waiting, then the engine starts.
    listener.Clear();
    engine.StartEngine();
    EXPECT_THAT(listener.events, ElementsAre("OnBestMoveFound(h2e2,Red)"));
    Poll();
    EXPECT_THAT(listener.messages, ElementsAre("bestmove_nobook h2e2", "startok"));
    EXPECT_TRUE(ChessEngineNative::IsEngineStarted());
}

TEST_F(ChessEngineBehaviorTest, ReadyAndInfoRepliesReachOnlyTheRawMessageEvent) {
    engine.IsReady();
    Poll();
    engine.EngineInfo();
    Poll();
    ASSERT_EQ(listener.messages.size(), 2u);
    EXPECT_EQ(listener.messages[0], "readyok");
    EXPECT_NE(listener.messages[1].find(" version "), std::string::npos) << listener.messages[1];
    EXPECT_THAT(listener.events, IsEmpty());
}

// The engine's searches: each on its own thread, each answer on the frame loop.
struct SearchCase {
    const char* name;
    int depth;    // 0: a timed search
    int seconds;  // for the timed search
    std::string command;

    friend void PrintTo(const SearchCase& param, std::ostream* os) { *os << param.command; }
};

class SearchTest : public ChessEngineBehaviorTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchTest, TheBestMoveArrivesOnTheFrameLoop) {
    StartGame(PieceColor::Red);
    if (GetParam().depth > 0) {
        engine.GoDepth(GetParam().depth);
    } else {
        engine.GoTimeLimit(GetParam().seconds);
    }

    ASSERT_TRUE(WaitForEvent());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "UCCI command: " + GetParam().command));
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.threads.back(), std::this_thread::get_id());
    ASSERT_EQ(listener.messages.size(), 1u);
    const std::string& reply = listener.messages[0];
    ASSERT_EQ(reply.rfind("bestmove_nobook ", 0), 0u) << reply;
    const std::string move = reply.substr(reply.find(' ') + 1);
    EXPECT_EQ(listener.events[0], "OnBestMoveFound(" + move + ",Red)");
    EXPECT_TRUE(IsLegalStartMove(move, PieceColor::Red)) << move;

    const auto delivered = engine.Delivered();
    ASSERT_FALSE(delivered.empty());
    EXPECT_EQ(delivered.back().first, reply);
    EXPECT_NE(delivered.back().second, std::this_thread::get_id()) << "the search ran on a thread of its own";
}

INSTANTIATE_TEST_SUITE_P(Limits, SearchTest,
                         ::testing::Values(SearchCase{"Depth1", 1, 0, "go depth 1"},
                                           SearchCase{"OneSecond", 0, 1, "go time 1000"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A small component whose task waits for the driver's searches, as the game's restart does.
struct ThinkingWaiter : Platform::Component {
    bool done = false;
    Platform::Task WaitFor(ChessEngineBehavior& engine) {
        co_await engine.WaitForThinking();
        done = true;
    }
};

TEST_F(ChessEngineBehaviorTest, WaitForThinkingEndsWithTheSearchThread) {
    StartGame(PieceColor::Red);
    auto& waiter = host.Scene().CreateObject("Waiter").AddComponent<ThinkingWaiter>();
    waiter.StartCoroutine(waiter.WaitFor(engine));
    EXPECT_TRUE(waiter.done) << "no search: ends at once";

    engine.GoTimeLimit(1);
    waiter.done = false;
    waiter.StartCoroutine(waiter.WaitFor(engine));
    EXPECT_FALSE(waiter.done);
    ASSERT_TRUE(StepUntil(host, [&] { return waiter.done; }));
    // The thread put its reply into the slot before it ended: the next pass reports it.
    Poll();
    EXPECT_EQ(listener.events.size(), 1u);
}

TEST_F(ChessEngineBehaviorTest, ASecondSearchWaitsForTheFirstOnItsOwnThread) {
    StartGame(PieceColor::Red);
    engine.GoTimeLimit(1);
    engine.GoDepth(2);
    ASSERT_TRUE(StepUntil(host, [this] {
        return log.ContainsPart(LogLevel::Info, "UCCI command: go depth 2") && !listener.events.empty();
    }));
    Poll();
    // Both searches answered; when both answers fall between two passes only the later one is handled.
    ASSERT_GE(listener.events.size(), 1u);
    ASSERT_LE(listener.events.size(), 2u);
    const auto lines = log.Lines();
    std::vector<std::string> commands;
    for (const auto& line : lines) {
        if (line.text.rfind("UCCI command: go ", 0) == 0) {
            commands.push_back(line.text);
        }
    }
    EXPECT_THAT(commands, ElementsAre("UCCI command: go time 1000", "UCCI command: go depth 2"));
}

// A hint's search: its best move reaches the hint's listener alone, the game's listener is never
// swapped and hears nothing of it, and the routing ends with that reply or with a new game.
TEST_F(ChessEngineBehaviorTest, ASearchForAnotherListenerAnswersOnlyThatListener) {
    StartGame(PieceColor::Red);
    RecordingSearchListener hint;
    engine.GoDepthFor(1, hint);
    EXPECT_TRUE(engine.EngineListener == &listener);
    ASSERT_TRUE(StepUntil(host, [&] { return !hint.events.empty(); }));
    ASSERT_EQ(hint.events.size(), 1u);
    EXPECT_EQ(hint.events[0].rfind("OnBestMoveFound(", 0), 0u) << hint.events[0];
    ASSERT_EQ(hint.messages.size(), 1u);
    EXPECT_EQ(hint.messages[0].rfind("bestmove_", 0), 0u);
    EXPECT_THAT(listener.events, IsEmpty());
    EXPECT_THAT(listener.messages, IsEmpty()) << "the game does not even see the line";
    EXPECT_TRUE(engine.EngineListener == &listener);

    // The game's own search afterwards answers the game again.
    hint.Clear();
    engine.GoTimeLimitFor(1, hint);
    ASSERT_TRUE(StepUntil(host, [&] { return !hint.events.empty(); }));
    engine.GoDepth(1);
    ASSERT_TRUE(WaitForEvent());
    EXPECT_EQ(listener.events[0].rfind("OnBestMoveFound(", 0), 0u) << listener.events[0];
    EXPECT_EQ(hint.events.size(), 1u);

    // A new game started before the hint's reply was polled: the reply is gone and the routing with it.
    listener.Clear();
    hint.Clear();
    engine.GoDepthFor(1, hint);
    engine.NewGame(PieceColor::Red, START_PLACEMENT, true, false);
    Poll();
    EXPECT_THAT(listener.events, ElementsAre("OnNewGame(Red)"));
    listener.Clear();
    engine.GoDepth(1);
    ASSERT_TRUE(WaitForEvent());
    EXPECT_EQ(listener.events[0].rfind("OnBestMoveFound(", 0), 0u);
    EXPECT_THAT(hint.events, IsEmpty());
}

// A hint's search that ends without a move (a search of depth 0 gives none; the engine then sends
// nothing): the hint hears so at the next poll and the routing ends. The engine's "nobestmove" line
// ends it alike, with the line. The game hears nothing of either, and its own search without a move
// still raises nothing.
TEST_F(ChessEngineBehaviorTest, ASearchForAnotherListenerThatEndsWithoutAMoveTellsThatListener) {
    StartGame(PieceColor::Red);
    RecordingSearchListener hint;
    engine.GoDepthFor(0, hint);
    ASSERT_TRUE(StepUntil(host, [&] { return !hint.events.empty(); }));
    EXPECT_THAT(hint.events, ElementsAre("OnNoBestMove()"));
    EXPECT_THAT(hint.messages, IsEmpty());

    hint.Clear();
    engine.GoDepthFor(0, hint);
    engine.OnEngineMessage("nobestmove");
    ASSERT_TRUE(StepUntil(host, [&] { return !hint.events.empty() && !engine.IsThinking(); }));
    Poll();
    EXPECT_THAT(hint.events, ElementsAre("OnNoBestMove()")) << "told once";
    EXPECT_THAT(hint.messages, ElementsAre("nobestmove"));

    hint.Clear();
    engine.GoDepth(0);
    ASSERT_TRUE(StepUntil(host, [&] { return !engine.IsThinking(); }));
    Poll();
    EXPECT_THAT(listener.events, IsEmpty());
    EXPECT_THAT(listener.messages, IsEmpty());
    EXPECT_THAT(hint.events, IsEmpty());
}

// A game finalised while the computer thinks (its clock ran out), then a new game: the new game never
// overlaps the search, and the search's late best move never reaches it.
enum class Restart {
    WhileSearchingListenerCleared,  // the game cleared the listener when it finalised
    WhileSearchingListenerKept,     // a caller that forgot to: the reply still belongs to the older game
    AfterTheReplyWasDropped,        // the reply came while no listener was set
};

// ctest shows the parameter after the name; without this it would be the enum's raw bytes.
void PrintTo(Restart restart, std::ostream* out) {
    *out << static_cast<int>(restart);
}

class RestartDuringSearchTest : public ChessEngineBehaviorTest,
                                public ::testing::WithParamInterface<Restart> {};

TEST_P(RestartDuringSearchTest, TheLateBestMoveNeverReachesTheNewGame) {
    StartGame(PieceColor::Red);
    PlayOrdinaryMoves({"h2e2"});
    engine.GoTimeLimit(1);
    host.Step(0.05);
    if (GetParam() != Restart::WhileSearchingListenerKept) {
        engine.EngineListener = nullptr;
    }
    if (GetParam() == Restart::AfterTheReplyWasDropped) {
        auto& waiter = host.Scene().CreateObject("Waiter").AddComponent<ThinkingWaiter>();
        waiter.StartCoroutine(waiter.WaitFor(engine));
        ASSERT_TRUE(StepUntil(host, [&] { return waiter.done; }));
        Poll();
    }

    engine.EngineListener = &listener;
    engine.NewGame(PieceColor::Black, START_PLACEMENT, true, false);
    auto& afterNewGame = host.Scene().CreateObject("AfterNewGame").AddComponent<ThinkingWaiter>();
    afterNewGame.StartCoroutine(afterNewGame.WaitFor(engine));
    EXPECT_TRUE(afterNewGame.done) << "the new game started only after the search had ended";
    host.AdvanceSeconds(2.0, 0.05);
    EXPECT_THAT(listener.messages, ElementsAre("newgameok"));
    EXPECT_THAT(listener.events, ElementsAre("OnNewGame(Black)"));

    // The engine plays the new game: Black opens it.
    listener.Clear();
    engine.MakeMove("h9g7");
    Poll();
    EXPECT_THAT(listener.events, ElementsAre("OnMoveMade(Red)"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RestartDuringSearchTest,
                         ::testing::Values(Restart::WhileSearchingListenerCleared,
                                           Restart::WhileSearchingListenerKept,
                                           Restart::AfterTheReplyWasDropped),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Restart::WhileSearchingListenerCleared:
                                     return "WhileSearchingListenerCleared";
                                 case Restart::WhileSearchingListenerKept:
                                     return "WhileSearchingListenerKept";
                                 case Restart::AfterTheReplyWasDropped:
                                     return "AfterTheReplyWasDropped";
                             }
                             return "Unknown";
                         });

TEST_F(ChessEngineBehaviorTest, DestroyingTheDriverDuringASearchWaitsForIt) {
    StartGame(PieceColor::Red);
    engine.GoTimeLimit(1);
    host.Scene().Destroy(engineObject);
    host.Step(0.05);  // destruction happens at the end of this frame
    EXPECT_THAT(listener.events, IsEmpty());

    // The destroyed driver is no longer the bridge's receiver: replies now go nowhere.
    Platform::LogCapture after;
    ChessEngineNative::SendUcciCommand("isready");
    EXPECT_TRUE(after.Contains(LogLevel::Info, "UCCI command: isready"));
    host.AdvanceSeconds(1.0, 0.05);
    EXPECT_THAT(listener.messages, IsEmpty());
}

}  // namespace
}  // namespace EngineLinkTests
