#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "AppTestSupport.h"
#include "CChess/Core/Data/PlayerType.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

namespace {

using AppTests::GameFixture;
using CChess::Core::PieceColor;
using CChess::Core::PlayerType;
using Platform::LogLevel;
using ::testing::Contains;
using ::testing::Not;

constexpr const char* START = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR";

// The game manager against a scripted engine: the test chooses every reply and best move, and no
// search thread or wall-clock wait is involved.
class GameManagerTest : public GameFixture {
  protected:
    void SetUp() override {
        host.Runtime().AppInfo().isDebugBuild = true;
        scriptedEngine = true;
    }

    // Builds the scene with the players (0 human, 1..5 computer level) and the time per side.
    void Setup(int red, int black, int seconds = -1, const std::string& fen = {}) {
        Build([&](App::Data::GameState& state) {
            state.playerRedType = red == 0 ? PlayerType::Human : PlayerType::Computer;
            state.playerRedStrength = red;
            state.playerBlackType = black == 0 ? PlayerType::Human : PlayerType::Computer;
            state.playerBlackStrength = black;
            state.gameTimeSeconds = seconds;
            state.InitFen = fen;
        });
    }

    bool HumanToMove(PieceColor color) { return State().allowMove && ToMove() == color; }

    int Count(const std::string& event) {
        return static_cast<int>(std::count(trigger->events.begin(), trigger->events.end(), event));
    }

    void Restart() { State().UIEventTrigger->OnBtnRestartTriggered(); }
};

TEST_F(GameManagerTest, GamesInARowAreOpenedByRedThenBlackThenRed) {
    Setup(0, 0);
    StartGame();
    EXPECT_EQ(State().startColor, PieceColor::Red);
    EXPECT_EQ(script->StartFullFen, std::string(START) + " w");
    EXPECT_TRUE(log.ContainsPart(LogLevel::Info,
                                 "LogEvent [game_start] [player_type: wMan_bMan] [time_limit: --:--]"));
    Restart();
    ASSERT_TRUE(StepFramesUntil([this] { return State().allowMove; }));
    EXPECT_EQ(State().startColor, PieceColor::Black);
    EXPECT_EQ(ToMove(), PieceColor::Black);
    EXPECT_EQ(script->StartFullFen, std::string(START) + " b");
    EXPECT_EQ(State().gameCount, 2);
    Restart();
    ASSERT_TRUE(StepFramesUntil([this] { return State().allowMove; }));
    EXPECT_EQ(State().startColor, PieceColor::Red);
    EXPECT_EQ(State().gameCount, 3);
    EXPECT_EQ(Count("OnGameInit"), 1);
    EXPECT_EQ(Count("OnGameNew"), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LogEvent [game_restart_mid] [move_number: 1] [game_count: 2]"));
}

TEST_F(GameManagerTest, AGameCountAtTheTopOfItsRangeStaysThereOnRestart) {
    Setup(0, 0);
    StartGame();
    State().gameCount = std::numeric_limits<std::int32_t>::max();  // as a kept game may say
    Restart();
    ASSERT_TRUE(StepFramesUntil([this] { return State().allowMove; }));
    EXPECT_EQ(State().gameCount, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(State().startColor, PieceColor::Red);
}

TEST_F(GameManagerTest, InAGameOpenedByBlackTheMoveNumberAdvancesOnBlacksTurn) {
    Setup(0, 0);
    StartGame();
    Restart();
    ASSERT_TRUE(StepFramesUntil([this] { return HumanToMove(PieceColor::Black); }));
    PlayMove("h9g7");
    ASSERT_TRUE(HumanToMove(PieceColor::Red));
    EXPECT_EQ(State().moveNumber, 1);
    PlayMove("h2e2");
    ASSERT_TRUE(HumanToMove(PieceColor::Black));
    EXPECT_EQ(State().moveNumber, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OnMoveMade: Red 1"));
    EXPECT_TRUE(ViewsMatchBoard());
}

TEST_F(GameManagerTest, ASideWithNoLegalMoveLosesAtOnceEvenOutOfCheck) {
    Setup(0, 2, -1, "3k5/9/8R/9/9/9/9/9/9/4K4");
    StartGame();
    PlayMove("i7i8");
    EXPECT_THAT(trigger->events, Contains("OnGameWin(Red)"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Game mated: Red wins."));
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "LogEvent [game_end_checkmate] [move_number: 1] [end_detail: wMan_win_bCom2]"));
    EXPECT_TRUE(State().isGameEnd);
    EXPECT_FALSE(State().allowMove);
    EXPECT_FALSE(game.gameManager->IsTurnLoopRunning());
    EXPECT_FALSE(trigger->undoEnabled);
    EXPECT_FALSE(script->SentPart("go ")) << "the computer is never asked";
}

TEST_F(GameManagerTest, WhenRedsClockRunsOutBlackWins) {
    Setup(0, 2, 3);
    StartGame();
    host.AdvanceSeconds(3.5, 0.05);
    EXPECT_THAT(trigger->events, Not(Contains("OnGameWin(Black)")))
        << "the time-out comes one step after 00:00";
    host.AdvanceSeconds(1.0, 0.05);
    EXPECT_THAT(trigger->events, Contains("OnGameWin(Black)"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "TimeOver: Black wins."));
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "LogEvent [game_end_timeover] [move_number: 1] [time_limit: 00:03] "
                             "[end_detail: wMan_loss_bCom2]"));
    EXPECT_EQ(game.clocks[1]->GetTimeSeconds(), 3) << "Black's clock never ran";
    EXPECT_FALSE(game.clocks[0]->IsTicking());
}

struct PerpetualCase {
    int black;
    std::int32_t status;
    const char* winner;
    const char* analyticsEvent;  // nullptr: none
};

class PerpetualRulingTest : public GameManagerTest, public ::testing::WithParamInterface<PerpetualCase> {};

TEST_P(PerpetualRulingTest, TheRulingEndsTheGameAndOnlyAGameWithAComputerSendsAnEvent) {
    Setup(0, GetParam().black);
    StartGame();
    script->statuses.push_back(GetParam().status);
    PlayMove("h2e2");
    EXPECT_THAT(trigger->events, Contains(std::string("OnGameWin(") + GetParam().winner + ")"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Perpetual move of Red"));
    EXPECT_EQ(log.ContainsPart(LogLevel::Info, "LogEvent [perpetualmove"),
              GetParam().analyticsEvent != nullptr);
    if (GetParam().analyticsEvent) {
        EXPECT_TRUE(log.ContainsPart(LogLevel::Info, GetParam().analyticsEvent));
    }
    EXPECT_FALSE(log.ContainsPart(LogLevel::Info, "LogEvent [game_end"));
    EXPECT_TRUE(State().isGameEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PerpetualRulingTest,
    ::testing::Values(PerpetualCase{0, 42, "Black", nullptr}, PerpetualCase{0, 26, "Red", nullptr},
                      PerpetualCase{3, 42, "Black", "LogEvent [perpetualmove_loss_human]"},
                      PerpetualCase{3, 26, "Red", "LogEvent [perpetualmove_loss_computer]"}));

TEST_F(GameManagerTest, ADrawRulingEndsTheGameAsADraw) {
    Setup(0, 0);
    StartGame();
    script->statuses.push_back(10);
    PlayMove("h2e2");
    EXPECT_THAT(trigger->events, Contains("OnGameDraw"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "OnMoveDraw - isPerpetualMove"));
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "LogEvent [game_end_draw] [move_number: 1] [draw_perpetual: True] "
                             "[player_type: wMan_bMan]"));
}

TEST_F(GameManagerTest, AMoveTheEngineRefusesEndsTheGameAsADrawWithAnError) {
    Setup(0, 2);
    StartGame();
    script->statuses.push_back(256);
    PlayMove("h2e2");
    EXPECT_THAT(trigger->events, Contains("OnGameDraw"));
    EXPECT_TRUE(
        log.ContainsPart(LogLevel::Error, "GameManager: the engine refused a move the rules accepted"));
    EXPECT_TRUE(State().isGameEnd);
    EXPECT_FALSE(game.gameManager->IsTurnLoopRunning());
    Restart();
    EXPECT_FALSE(game.gameManager->IsFinalizing());
    ASSERT_TRUE(StepFramesUntil([this] { return State().allowMove || State().isGameEnd; }));
    EXPECT_EQ(State().gameCount, 2) << "the player can go on";
}

TEST_F(GameManagerTest, UndoAgainstTheComputerGoesBackTwoHalfMovesAndKeepsTheClocks) {
    Setup(0, 1, 600);
    StartGame();
    script->bestMoves = {"h9g7", "h9g7"};
    PlayMove("h2e2");
    ASSERT_TRUE(StepFramesUntil([this] { return HumanToMove(PieceColor::Red); }));
    ASSERT_EQ(State().moveNumber, 2);
    ASSERT_TRUE(trigger->undoEnabled);
    const int red = game.clocks[0]->GetTimeSeconds();
    const int black = game.clocks[1]->GetTimeSeconds();
    State().UIEventTrigger->OnBtnUndoMoveTriggered();
    EXPECT_EQ(Board().BoardPositionFen(), START);
    EXPECT_EQ(ToMove(), PieceColor::Red);
    EXPECT_TRUE(script->Moves().empty());
    EXPECT_EQ(State().moveNumber, 1);
    EXPECT_EQ(game.clocks[0]->GetTimeSeconds(), red);
    EXPECT_EQ(game.clocks[1]->GetTimeSeconds(), black);
    EXPECT_FALSE(trigger->undoEnabled) << "until both sides have moved again";
    EXPECT_TRUE(ViewsMatchBoard());
    // The game goes on from the start position: the engine answers the next move.
    PlayMove("b2e2");
    ASSERT_TRUE(StepFramesUntil([this] { return HumanToMove(PieceColor::Red); }));
    EXPECT_TRUE(script->Sent("position fen " + std::string(START) + " w moves b2e2"));
    EXPECT_TRUE(script->Sent("position fen " + std::string(START) + " w moves b2e2 h9g7"));
    EXPECT_TRUE(ViewsMatchBoard());
}

TEST_F(GameManagerTest, UndoWhileTheComputerThinksOnlyWarns) {
    Setup(0, 4);
    StartGame();
    PlayMove("h2e2", 1.5);
    ASSERT_TRUE(script->IsThinking());
    ASSERT_EQ(ToMove(), PieceColor::Black);
    const std::string fen = Board().BoardPositionFen();
    State().UIEventTrigger->OnBtnUndoMoveTriggered();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GameManager: Undo move currently not available!"));
    EXPECT_EQ(Board().BoardPositionFen(), fen);
    EXPECT_EQ(State().moveNumber, 1);
    script->Answer("h9g7");
    ASSERT_TRUE(StepFramesUntil([this] { return HumanToMove(PieceColor::Red); }));
    EXPECT_EQ(State().moveNumber, 2);
}

TEST_F(GameManagerTest, UndoDuringAMoveTaskIsRefusedAndTheGameStaysConsistent) {
    Setup(0, 1);
    StartGame();
    script->bestMoves = {"h9g7", "b9c7"};
    PlayMove("h2e2");
    ASSERT_TRUE(StepFramesUntil([this] { return HumanToMove(PieceColor::Red); }));
    Tap("i0");
    Tap("i1");  // the slide runs now
    ASSERT_TRUE(Board().IsMoving());
    State().UIEventTrigger->OnBtnUndoMoveTriggered();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GameManager: Undo move currently not available!"));
    ASSERT_TRUE(StepFramesUntil([this] { return HumanToMove(PieceColor::Red); }));
    EXPECT_EQ(State().moveNumber, 3);
    EXPECT_EQ(script->Moves(), (std::vector<std::string>{"h2e2", "h9g7", "i0i1", "b9c7"}));
    EXPECT_TRUE(ViewsMatchBoard());
}

TEST_F(GameManagerTest, RestartDuringAMoveTaskCancelsItBeforeTheEngineSeesTheMove) {
    Setup(0, 1);
    StartGame();
    script->bestMoves = {"h9g7"};  // the new game's, opened by Black
    Tap("h2");
    Tap("e2");
    ASSERT_TRUE(Board().IsMoving());
    Restart();
    EXPECT_FALSE(Board().IsMoving());
    ASSERT_TRUE(StepFramesUntil([this] { return State().gameCount == 2 && HumanToMove(PieceColor::Red); }));
    EXPECT_FALSE(script->SentPart("moves h2e2")) << "the cancelled move never reached the engine";
    EXPECT_TRUE(ViewsMatchBoard());
    EXPECT_THAT(trigger->events, Not(Contains("OnGameDraw")));
}

TEST_F(GameManagerTest, ATouchOnAButtonOverTheBoardSelectsNothing) {
    Setup(0, 0);
    auto& canvasObject = host.Scene().CreateObject("Overlay");
    canvasObject.AddComponent<Platform::UI::Canvas>().sortingOrder = 10;
    canvasObject.AddComponent<Platform::UI::RectTransform>();
    auto& buttonObject = host.Scene().CreateObject("Button", canvasObject);
    auto& rect = buttonObject.AddComponent<Platform::UI::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0.5f, 0.5f});
    buttonObject.AddComponent<Platform::UI::Image>();
    auto& button = buttonObject.AddComponent<Platform::UI::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    StartGame();
    const Platform::Vector2 at = ScreenOf("h2");
    const float scale = game.canvas->scaleFactor();
    rect.SetAnchoredPosition({at.x / scale, at.y / scale});
    rect.SetSizeDelta({120, 120});
    Tap(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Board().SelectedPiece(), nullptr);
    Tap("b2");
    EXPECT_NE(Board().SelectedPiece(), nullptr) << "a touch beside the button still selects";
}

TEST_F(GameManagerTest, RestartAfterTheEndStartsTheNewGameWithoutWaiting) {
    Setup(0, 2, -1, "3k5/9/8R/9/9/9/9/9/9/4K4");
    StartGame();
    PlayMove("i7i8");
    ASSERT_TRUE(State().isGameEnd);
    Restart();
    EXPECT_EQ(Count("OnGameNew"), 2) << "at once";
    EXPECT_EQ(State().gameCount, 2);
    EXPECT_TRUE(
        log.ContainsPart(LogLevel::Info, "LogEvent [game_restart_end] [move_number: 1] [game_count: 1]"));
}

TEST_F(GameManagerTest, RestartDuringAComputerSearchWaitsForItToEnd) {
    Setup(0, 5);
    StartGame();
    PlayMove("h2e2", 1.5);
    ASSERT_TRUE(script->Sent("go time 2000"));
    Restart();
    EXPECT_TRUE(game.gameManager->IsFinalizing());
    // A second restart, or an exit, while the first waits: each refused with a warning, no event of its own.
    Restart();
    State().UIEventTrigger->OnBtnExitTriggered();
    const auto lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const Platform::LogLine& line) {
                                return line.level == LogLevel::Warning &&
                                       line.text.find("a restart or exit is already under way") !=
                                           std::string::npos;
                            }),
              2);
    EXPECT_FALSE(log.ContainsPart(LogLevel::Info, "LogEvent [game_exit"));
    host.StepFrames(30, 0.05);
    EXPECT_EQ(Count("OnGameNew"), 1) << "the new game waits for the search";
    script->Answer("h9g7");
    ASSERT_TRUE(StepFramesUntil([this] { return !game.gameManager->IsFinalizing(); }));
    EXPECT_EQ(Count("OnGameNew"), 2);
    ASSERT_TRUE(StepFramesUntil([this] { return State().allowMove; }));
    EXPECT_EQ(script->Moves(), std::vector<std::string>{}) << "the late best move was not played";
    EXPECT_EQ(Board().BoardPositionFen(), START);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LogEvent [game_restart_mid] [move_number: 1] [game_count: 1]"));
}

TEST_F(GameManagerTest, RestartAfterATimeOutDuringASearchWaitsForTheSearch) {
    Setup(0, 5, 2);
    StartGame();
    PlayMove("h2e2", 1.5);
    ASSERT_TRUE(script->Sent("go time 2000"));
    // Black's clock runs out during the search.
    ASSERT_TRUE(StepFramesUntil([this] { return State().isGameEnd; }, 20, 0.5));
    ASSERT_THAT(trigger->events, Contains("OnGameWin(Red)"));
    Restart();
    EXPECT_TRUE(game.gameManager->IsFinalizing()) << "the search is still running";
    host.StepFrames(10, 0.05);
    EXPECT_TRUE(game.gameManager->IsFinalizing());
    script->EndSearch();
    ASSERT_TRUE(StepFramesUntil([this] { return !game.gameManager->IsFinalizing(); }));
    ASSERT_TRUE(StepFramesUntil([this] { return State().allowMove; }));
    EXPECT_EQ(State().gameCount, 2);
    EXPECT_TRUE(ViewsMatchBoard());
}

struct StrengthCase {
    int level;
    const char* command;
};

class ComputerStrengthTest : public GameManagerTest, public ::testing::WithParamInterface<StrengthCase> {};

TEST_P(ComputerStrengthTest, TheComputerAsksForItsSearchHalfASecondAfterItsTurnBegins) {
    Setup(GetParam().level, 0);
    game.gameManager->OnStartGame();
    ASSERT_TRUE(
        StepFramesUntil([this] { return log.ContainsPart(LogLevel::Info, "Engine OnNewGame"); }, 5, 0.01));
    host.AdvanceSeconds(0.45, 0.01);
    EXPECT_FALSE(script->SentPart("go "));
    host.AdvanceSeconds(0.1, 0.01);
    EXPECT_TRUE(script->Sent(GetParam().command)) << GetParam().command;
    EXPECT_TRUE(script->IsThinking());
    script->Answer("h2e2");
    ASSERT_TRUE(StepFramesUntil([this] { return HumanToMove(PieceColor::Black); }));
    EXPECT_EQ(script->Moves(), std::vector<std::string>{"h2e2"});
    EXPECT_TRUE(ViewsMatchBoard());
}

INSTANTIATE_TEST_SUITE_P(Levels, ComputerStrengthTest,
                         ::testing::Values(StrengthCase{1, "go depth 1"}, StrengthCase{2, "go depth 2"},
                                           StrengthCase{3, "go depth 3"}, StrengthCase{4, "go time 1000"},
                                           StrengthCase{5, "go time 2000"}));

TEST_F(GameManagerTest, ExitClearsTheBoardAndTellsTheMenu) {
    Setup(0, 0);
    StartGame();
    PlayMove("h2e2");
    State().UIEventTrigger->OnBtnExitTriggered();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LogEvent [game_exit_mid] [move_number: 1] [game_count: 1]"));
    host.Step();
    EXPECT_TRUE(Board().PieceMap().empty());
    EXPECT_EQ(host.Scene().Find("Pieces")->transform().childCount(), 0u);
    EXPECT_FALSE(script->HasListener());
}

TEST_F(GameManagerTest, AGameStartedAgainAfterAnExitHasAViewOnEveryPiece) {
    Setup(2, 0, 3);
    script->bestMoves = {"h2e2"};
    StartGame();
    ASSERT_TRUE(StepFramesUntil([this] { return State().isGameEnd; }, 20, 0.5));
    ASSERT_THAT(trigger->events, Contains("OnGameWin(Red)")) << "Black's clock ran out";
    State().UIEventTrigger->OnBtnExitTriggered();
    ASSERT_TRUE(StepFramesUntil([this] { return !game.gameManager->IsFinalizing(); }));
    host.Step();
    game.gameManager->OnStartGame();
    EXPECT_TRUE(ViewsMatchBoard());
    host.Step();
    EXPECT_TRUE(ViewsMatchBoard());
}

}  // namespace
