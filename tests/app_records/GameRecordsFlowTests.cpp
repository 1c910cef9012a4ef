#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/PlayAids/HintController.h"
#include "App/PlayAids/MoveListPanel.h"
#include "App/PlayAids/ReviewController.h"
#include "App/Records/ResumeRecorder.h"
#include "AppTestSupport.h"
#include "CChess/Core/Models/Board.h"
#include "Platform/Backends/Headless/PosixSystemServices.h"
#include "TempFolder.h"

namespace {

using AppTests::GameFixture;
using CChess::Core::PieceColor;
using CChess::Core::PlayerType;
using Platform::LogLevel;

constexpr const char* START = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR";

// The placement after `moves` from the standard start, replayed on a rules board of the test's own.
std::string PlacementAfter(const std::vector<std::string>& moves) {
    auto board = CChess::Core::Board::NewGameBoard();
    for (const auto& move : moves) {
        board->MakeMove(move.substr(0, 2), move.substr(2, 2));
    }
    return board->PositionFEN();
}

class GameRecordsFlowTest : public GameFixture {
  protected:
    TempFolder temp;
    std::shared_ptr<App::Records::ResumeStore> store =
        std::make_shared<App::Records::ResumeStore>(App::Records::ResumeStore::InDataFolder(temp.Path()),
                                                    std::make_shared<Platform::PosixSystemServices>());
    App::Records::ResumeRecorder* recorder = nullptr;

    void SetUp() override {}

    void Setup(int red, int black, int seconds = -1) {
        Build([&](App::Data::GameState& state) {
            state.playerRedType = red == 0 ? PlayerType::Human : PlayerType::Computer;
            state.playerRedStrength = red;
            state.playerBlackType = black == 0 ? PlayerType::Human : PlayerType::Computer;
            state.playerBlackStrength = black;
            state.gameTimeSeconds = seconds;
        });
        recorder = &host.Scene().CreateObject("ResumeRecorder").AddComponent<App::Records::ResumeRecorder>();
        recorder->Game = game.gameManager;
        recorder->GameState = game.gameState;
        recorder->TimeCounters = game.clocks;
        recorder->Store = store;
        host.Step();
    }

    bool HumanToMove(PieceColor color) { return State().allowMove && ToMove() == color; }
    const std::vector<std::string>& Moves() { return game.gameManager->GameMoves(); }
};

TEST_F(GameRecordsFlowTest, TheGamesMovesAreKeptAfterEveryAcceptedMoveAndForgottenWhenItIsLeft) {
    Setup(0, 0, 600);
    StartGame();
    EXPECT_TRUE(Moves().empty());
    EXPECT_FALSE(store->HasGame()) << "a game without a move is not offered";
    PlayMove("h2e2");
    PlayMove("h9g7");
    PlayMove("h0g2");
    ASSERT_TRUE(HumanToMove(PieceColor::Black));
    EXPECT_EQ(Moves(), (std::vector<std::string>{"h2e2", "h9g7", "h0g2"}));
    auto kept = store->Load();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->Record.Moves, Moves());
    // Kept when Black's last move was accepted: Red's clock has stood still since, Black's has run on.
    EXPECT_EQ(kept->RedSeconds, game.clocks[0]->GetTimeSeconds());
    EXPECT_GT(kept->BlackSeconds, game.clocks[1]->GetTimeSeconds());
    EXPECT_LT(kept->RedSeconds, 600) << "Red's clock ran during its moves";

    State().UIEventTrigger->OnBtnUndoMoveTriggered();
    EXPECT_EQ(Moves(), (std::vector<std::string>{"h2e2"}));
    EXPECT_EQ(store->Load()->Record.Moves, Moves());

    State().UIEventTrigger->OnBtnExitTriggered();
    ASSERT_TRUE(StepUntil([this] { return !game.gameManager->IsFinalizing(); }));
    ASSERT_TRUE(store->HasGame()) << "a game the player left is kept to be continued";
    EXPECT_EQ(store->Load()->Record.Moves, (std::vector<std::string>{"h2e2"}));
}

TEST_F(GameRecordsFlowTest, AKeptGameIsResumedWithItsPositionClocksAndMoves) {
    Setup(0, 0, 600);
    StartGame();
    for (const char* move : {"h2e2", "h9g7", "h0g2"}) {
        PlayMove(move);
    }
    host.AdvanceSeconds(5.0, 0.05);
    recorder->SaveNow();
    const auto kept = store->Load();
    ASSERT_TRUE(kept.has_value());
    State().UIEventTrigger->OnBtnExitTriggered();
    ASSERT_TRUE(StepUntil([this] { return !game.gameManager->IsFinalizing(); }));

    ASSERT_TRUE(recorder->Resume(*kept));
    ASSERT_TRUE(StepUntil([this] { return State().allowMove; }));
    EXPECT_EQ(Board().BoardPositionFen(), PlacementAfter(kept->Record.Moves));
    EXPECT_TRUE(ViewsMatchBoard());
    EXPECT_EQ(game.engine->ActiveColor, PieceColor::Black);
    EXPECT_EQ(game.clocks[0]->GetTimeSeconds(), kept->RedSeconds);
    EXPECT_EQ(game.clocks[1]->GetTimeSeconds(), kept->BlackSeconds);
    EXPECT_EQ(State().moveNumber, 2);
    EXPECT_EQ(Moves(), kept->Record.Moves);
    PlayMove("i9h9");
    ASSERT_TRUE(HumanToMove(PieceColor::Red));
    EXPECT_EQ(Moves().size(), 4U);
    EXPECT_EQ(store->Load()->Record.Moves, Moves()) << "the resumed game goes on being kept";
    EXPECT_EQ(State().moveNumber, 3);
}

// A resumed game is the whole game: the engine hears the start and every move, so a repetition
// that began before the quit is ruled where it would have been, and undo takes back moves made before.
TEST_F(GameRecordsFlowTest, AResumedGameIsTheWholeGameForTheEngineAndForUndo) {
    const std::vector<std::string> cycle{"h0g2", "h9g7", "g2h0", "g7h9"};
    // How many shuffles of the horses an unbroken game takes to be ruled.
    Setup(0, 0);
    StartGame();
    int unbroken = 0;
    while (!State().isGameEnd && unbroken < 12) {
        for (const auto& move : cycle) {
            if (!State().isGameEnd) PlayMove(move);
        }
        ++unbroken;
    }
    ASSERT_TRUE(State().isGameEnd) << "the horses' shuffle is ruled";
    ASSERT_GE(unbroken, 2);

    // The same shuffle kept after one cycle and resumed: ruled after the same number in all.
    App::Records::SavedGame kept;
    kept.PlayerRedType = PlayerType::Human;
    kept.PlayerBlackType = PlayerType::Human;
    kept.PlayerBlackStrength = 0;
    kept.Record.Moves = cycle;
    ASSERT_TRUE(recorder->Resume(kept));
    ASSERT_TRUE(StepUntil([this] { return HumanToMove(PieceColor::Red); }));
    EXPECT_TRUE(game.board->IsUndoAvailable()) << "the moves before the resume can be taken back";
    State().UIEventTrigger->OnBtnUndoMoveTriggered();
    EXPECT_EQ(Moves(), (std::vector<std::string>{"h0g2", "h9g7"}));
    EXPECT_EQ(Board().BoardPositionFen(), PlacementAfter({"h0g2", "h9g7"}));
    EXPECT_TRUE(ViewsMatchBoard());
    PlayMove("g2h0");
    PlayMove("g7h9");
    ASSERT_EQ(Moves(), cycle);
    int resumed = 1;
    while (!State().isGameEnd && resumed < 12) {
        for (const auto& move : cycle) {
            if (!State().isGameEnd) PlayMove(move);
        }
        ++resumed;
    }
    EXPECT_TRUE(State().isGameEnd);
    EXPECT_EQ(resumed, unbroken) << "the repetition spans the resume point";
}

TEST_F(GameRecordsFlowTest, AResumeWithMovesTheRulesRefuseChangesNothing) {
    Setup(0, 0);
    StartGame();
    PlayMove("h2e2");
    EXPECT_FALSE(game.gameManager->ResumeGame("", {"h2e2", "h2e2"}, 1, -1, -1));
    EXPECT_FALSE(game.gameManager->ResumeGame("", {"z9"}, 1, -1, -1));
    EXPECT_EQ(Moves(), (std::vector<std::string>{"h2e2"}));
    EXPECT_EQ(Board().BoardPositionFen(), PlacementAfter({"h2e2"}));
}

TEST_F(GameRecordsFlowTest, ReviewStepsThroughARecordWithoutTheEngine) {
    Setup(0, 0);
    auto& list = host.Scene().CreateObject("MoveList").AddComponent<App::UI::MoveListPanel>();
    auto& review = host.Scene().CreateObject("Review").AddComponent<App::Components::ReviewController>();
    review.Board = game.board;
    review.MoveList = list;
    CChess::Core::GameRecord record;
    record.Moves = {"h2e2", "h9g7", "h0g2", "i9h9"};
    ASSERT_TRUE(review.Load(record));
    struct Step {
        void (App::Components::ReviewController::*action)();
        int expected;
    };
    using R = App::Components::ReviewController;
    const std::vector<Step> steps = {{&R::Back, 0},    {&R::Forward, 1}, {&R::Forward, 2}, {&R::Last, 4},
                                     {&R::Forward, 4}, {&R::Back, 3},    {&R::First, 0}};
    for (const auto& step : steps) {
        (review.*step.action)();
        EXPECT_EQ(review.Current(), step.expected);
        const std::vector<std::string> made(record.Moves.begin(), record.Moves.begin() + step.expected);
        EXPECT_EQ(Board().BoardPositionFen(), PlacementAfter(made)) << step.expected;
        EXPECT_EQ(review.CurrentPlacement(), PlacementAfter(made));
        EXPECT_TRUE(ViewsMatchBoard()) << step.expected;
    }
    review.Last();
    EXPECT_EQ(list.Rows().back(), "2. 马二进三 <color=#C0392B>车９平８</color>");
    EXPECT_EQ(game.engine->StartFullFen, "") << "the engine was never given a game";

    CChess::Core::GameRecord broken;
    broken.Moves = {"h2e2", "h2e2"};
    EXPECT_FALSE(review.Load(broken));
    EXPECT_EQ(review.MoveCount(), 4) << "a record that cannot be replayed leaves the loaded one";
}

class HintTest : public GameRecordsFlowTest {
  protected:
    App::Components::HintController* hint = nullptr;

    void SetupHint(int red, int black) {
        Setup(red, black);
        hint = &App::Components::HintController::AddTo(
            host.Scene(), game.gameManager, game.gameState, game.chessEngine, game.board,
            AppTests::SharedArt(1.0f)->hintSourceMarker, AppTests::SharedArt(1.0f)->hintTargetMarker);
        // A shallow search keeps the test quick; the game screen uses the strongest level's time.
        hint->Search = {App::Data::GameSettings::EngineRequest::Kind::Depth, 2};
        host.Step();
    }
};

TEST_F(HintTest, TheSuggestedMoveIsMarkedForAFewSecondsAndNotPlayed) {
    SetupHint(0, 1);
    EXPECT_EQ(hint->Search.kind, App::Data::GameSettings::EngineRequest::Kind::Depth);
    EXPECT_EQ(
        App::Data::GameSettings::EngineRequestForStrength(App::Components::HintController::HINT_STRENGTH)
            .value,
        2)
        << "by default a hint searches as long as level 5";
    StartGame();
    std::vector<std::string> shown;
    hint->OnHintShown.AddListener([&](const std::string& move) { shown.push_back(move); });
    ASSERT_TRUE(hint->RequestHint());
    EXPECT_TRUE(hint->IsSearching());
    EXPECT_FALSE(State().allowMove) << "no touch is taken while the hint is searched";
    EXPECT_FALSE(hint->RequestHint()) << "one search at a time";
    ASSERT_TRUE(StepUntil([this] { return !hint->ShownHint().empty(); }));
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].size(), 4U);
    EXPECT_TRUE(HumanToMove(PieceColor::Red)) << "the turn is the player's again";
    EXPECT_EQ(Board().BoardPositionFen(), START) << "the hint is not played";
    EXPECT_TRUE(hint->Markers[0]->isOn);
    EXPECT_TRUE(hint->Markers[1]->isOn);
    EXPECT_EQ(hint->Markers[1]->transform().position().x,
              Board().WorldPosition(Board().GetBoardPos(shown[0].substr(2, 2))).x);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Info, "LogEvent [hint_used] [move_number: 1]"));
    host.AdvanceSeconds(App::Components::HintController::HINT_SHOW_SECONDS + 0.1, 0.05);
    EXPECT_TRUE(hint->ShownHint().empty());
    EXPECT_FALSE(hint->Markers[0]->isOn);
    // The suggested move can be played and the game goes on with the computer's reply.
    PlayMove(shown[0]);
    ASSERT_TRUE(StepUntil([this] { return HumanToMove(PieceColor::Red); }));
    EXPECT_EQ(Moves().size(), 2U);
    EXPECT_EQ(Moves()[0], shown[0]);
}

TEST_F(HintTest, IsRefusedWhileTheComputerThinksOrAMoveTaskRuns) {
    SetupHint(0, 1);
    StartGame();
    Tap("h2");
    Tap("e2");
    ASSERT_TRUE(Board().IsMoving());
    EXPECT_FALSE(hint->RequestHint()) << "during the slide";
    ASSERT_TRUE(StepUntil([this] { return ToMove() == PieceColor::Black; }));
    EXPECT_FALSE(hint->RequestHint()) << "while the computer is to move";
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "a hint is not available now"));
    ASSERT_TRUE(StepUntil([this] { return HumanToMove(PieceColor::Red); }));
    EXPECT_TRUE(hint->CanRequestHint());
}

TEST_F(HintTest, ARestartDuringTheSearchDropsTheHint) {
    SetupHint(0, 0);
    StartGame();
    ASSERT_TRUE(hint->RequestHint());
    State().UIEventTrigger->OnBtnRestartTriggered();
    ASSERT_TRUE(StepUntil([this] { return State().allowMove && !game.gameManager->IsFinalizing(); }));
    host.AdvanceSeconds(1.0, 0.05);
    EXPECT_FALSE(hint->IsSearching());
    EXPECT_TRUE(hint->ShownHint().empty());
    EXPECT_TRUE(hint->CanRequestHint());
    EXPECT_TRUE(ViewsMatchBoard());
}

// The hint's search against a scripted engine: its best move comes to the hint alone, the game never
// loses its engine, and a restart under the search drops the reply.
class ScriptedHintTest : public HintTest {
  protected:
    void SetUp() override { scriptedEngine = true; }
};

TEST_F(ScriptedHintTest, TheHintsReplyReachesTheHintAloneAndTheGameKeepsItsEngine) {
    SetupHint(0, 1);
    StartGame();
    ASSERT_TRUE(hint->RequestHint());
    EXPECT_TRUE(script->Sent("go depth 2"));
    EXPECT_TRUE(script->HasListener()) << "the game's link to the engine stays";
    script->Answer("b2e2");
    host.Step();
    EXPECT_EQ(hint->ShownHint(), "b2e2");
    EXPECT_TRUE(script->Moves().empty()) << "the game did not take the hint for the computer's move";
    EXPECT_EQ(Board().BoardPositionFen(), START);
    EXPECT_TRUE(HumanToMove(PieceColor::Red));
    EXPECT_FALSE(log.ContainsPart(LogLevel::Info, "bestmove_nobook b2e2")) << "the game never saw the line";

    // A restart while the hint is searched: the game waits for the search, the reply is dropped.
    ASSERT_TRUE(hint->RequestHint());
    State().UIEventTrigger->OnBtnRestartTriggered();
    host.Step();
    EXPECT_FALSE(hint->IsSearching());
    EXPECT_TRUE(game.gameManager->IsFinalizing());
    script->bestMoves = {"h9g7"};  // the computer opens the new game as Black
    script->Answer("h2e2");
    ASSERT_TRUE(StepFramesUntil([this] { return HumanToMove(PieceColor::Red); }));
    EXPECT_TRUE(hint->ShownHint().empty());
    EXPECT_EQ(script->Moves(), std::vector<std::string>{"h9g7"});
    EXPECT_TRUE(hint->CanRequestHint());
}

// A search that gives nothing to suggest: the engine has no move, or gives one the rules refuse in
// this position. The hint stops searching and says so, the player's touches are taken again, nothing
// is marked and no hint counts as used; the next hint can be asked for.
TEST_F(ScriptedHintTest, ASearchWithNothingToSuggestEndsTheSearchAndSaysSo) {
    struct Case {
        const char* what;
        std::function<void()> end;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"no move", [this] { script->EndSearch(); }, "HintController: the engine has no move to suggest"},
        {"a rook through its own soldier", [this] { script->Answer("a0a5"); },
         "HintController: the engine's move a0a5 is refused: "},
        {"Black's move for Red", [this] { script->Answer("h9g7"); }, "the engine's move h9g7 is refused: "},
        {"no point of the board", [this] { script->Answer("z0z9"); }, "names no point of the board"},
    };
    SetupHint(0, 1);
    StartGame();
    int told = 0;
    hint->OnNoHint.AddListener([&] { ++told; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        const int before = told;
        ASSERT_TRUE(hint->RequestHint());
        c.end();
        host.Step();
        EXPECT_FALSE(hint->IsSearching());
        EXPECT_EQ(told, before + 1);
        EXPECT_TRUE(HumanToMove(PieceColor::Red)) << "touches are taken again";
        EXPECT_TRUE(hint->ShownHint().empty());
        EXPECT_FALSE(hint->Markers[0]->isOn);
        EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, c.warning));
        EXPECT_FALSE(log.ContainsPart(LogLevel::Info, "hint_used"));
        EXPECT_TRUE(hint->CanRequestHint());
    }
    EXPECT_TRUE(script->Moves().empty()) << "nothing was played";
    EXPECT_EQ(Board().BoardPositionFen(), START);
}

TEST_F(ScriptedHintTest, IsRefusedWhileTheComputerIsToMoveOrAfterTheEnd) {
    SetupHint(0, 1);
    StartGame();
    PlayMove("h2e2", 1.5);
    ASSERT_TRUE(script->IsThinking());
    EXPECT_FALSE(hint->RequestHint()) << "while the computer is to move";
    script->Answer("h9g7");
    ASSERT_TRUE(StepFramesUntil([this] { return HumanToMove(PieceColor::Red); }));
    EXPECT_TRUE(hint->CanRequestHint());
    State().UIEventTrigger->OnLeaveGameChosen();
    EXPECT_FALSE(hint->RequestHint()) << "once the player chose to leave";
    EXPECT_FALSE(script->SentPart("go depth 2"));
}

}  // namespace
