// The seams of a game's flow played through the app: leaving a game that ends or has ended, the
// mover's clock at the moment of the move, and stored settings the dropdowns do not offer.
#include <thread>

#include "AppSceneFixture.h"
#include "Platform/Runtime/Time.h"

namespace AppSceneTesting {
namespace {

using App::Data::ScreenEnum;
using CChess::Core::PieceColor;
using CChess::Core::PlayerType;
using Platform::LogLevel;

// Red to move mates with b7-b9.
constexpr const char* RED_MATES_IN_ONE = "4k4/R8/1R7/9/9/9/9/9/9/3K5";
// Red has one harmless soldier move (i5-i6); then Black mates with b2-b0.
constexpr const char* BLACK_MATES_AFTER_RED = "3k5/9/9/9/8P/9/9/1r7/r8/4K4";

class GameFlowTest : public AppSceneTest {
  protected:
    void LaunchWith(int red, int black, const std::string& fen = {}, const std::function<void()>& more = {}) {
        RunOptions options;
        options.fen = fen;
        options.beforeBuild = [red, black, more] {
            auto& prefs = Platform::Runtime::Current().Prefs();
            prefs.SetInt("PlayerRedType", red);
            prefs.SetInt("PlayerBlackType", black);
            if (more) more();
        };
        Launch(options);
        ReachMenu();
    }

    // Frames no faster than real time, so that a search measured in real seconds costs the
    // computer's clock about as much game time.
    bool StepUntilPaced(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            host->Step(0.02);
        }
        return true;
    }

    bool LogHas(const std::string& part) { return logs.ContainsPart(LogLevel::Info, part); }

    // Popups of the game screen that are not on their way out.
    int OpenGamePopups() {
        int open = 0;
        for (const auto* child : app.popupsParent->transform().children())
            open += child->gameObject().IsBeingDestroyed() ? 0 : 1;
        return open;
    }

    bool HumanToMove(PieceColor color) {
        return app.game.gameState->allowMove && app.game.engine->ActiveColor == color;
    }

    void OpenPauseControl() {
        Tap(*app.btnPause);
        // The control acts after 0.1 s; the popup's show animation takes a quarter of a second.
        host->AdvanceSeconds(0.5, 0.05);
        ASSERT_NE(OpenPausePopup(), nullptr);
    }

    // The menu answers: Start opens a game whose side to move gets to move.
    void ExpectTheMenuStartsAGame() {
        EXPECT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Menu);
        EXPECT_EQ(Platform::Time::TimeScale(), 1.0f) << "time runs on the menu";
        EXPECT_EQ(OpenGamePopups(), 0) << "no popup stays on the hidden game screen";
        Tap(*app.btnStart);
        host->AdvanceSeconds(0.3, 0.05);
        CloseInterstitial();
        EXPECT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Game) << "Start acts";
        EXPECT_TRUE(StepUntil([this] { return HumanToMove(PieceColor::Red); }, std::chrono::seconds(5)));
        EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    }
};

struct LeaveEndedCase {
    const char* name;
    const char* button;
    const char* analyticsEvent;
};

class LeaveEndedGameTest : public GameFlowTest, public ::testing::WithParamInterface<LeaveEndedCase> {};

// After a win the pause control opens the end-of-game popup while the result image still shows;
// the image's own hide must not open a second one once the player has left the game.
TEST_P(LeaveEndedGameTest, ThePauseControlOverTheResultImageThenLeavingOpensNoSecondEndPopup) {
    LaunchWith(0, 1, RED_MATES_IN_ONE);
    StartGame();
    ASSERT_TRUE(StepUntil([this] { return HumanToMove(PieceColor::Red); }, std::chrono::seconds(5)));
    Tap(ScreenOf("b7"));
    Tap(ScreenOf("b9"));
    ASSERT_TRUE(StepUntil([this] { return Find<App::UI::PopupGameResult>() != nullptr; },
                          std::chrono::seconds(5), 0.02));
    OpenPauseControl();
    EXPECT_EQ(TitleOf(*OpenPausePopup()), "Game over");
    EXPECT_EQ(OpenGamePopups(), 1) << "the end-of-game popup takes the result image's place";

    TapNamed(GetParam().button);
    host->AdvanceSeconds(0.4, 0.05);
    ASSERT_TRUE(CloseInterstitial());
    // Long past the moment the result image would have hidden itself.
    host->AdvanceSeconds(2.5, 0.05);
    EXPECT_TRUE(LogHas(GetParam().analyticsEvent));
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_EQ(OpenGamePopups(), 0);
    if (std::string(GetParam().button) == "BtnHome") {
        ExpectTheMenuStartsAGame();
    } else {
        EXPECT_EQ(app.game.gameState->gameCount, 2);
        EXPECT_FALSE(app.game.gameState->isGameEnd);
        EXPECT_TRUE(StepUntil([this] { return logs.ContainsPart(LogLevel::Info, "OnMoveMade: Black"); },
                              std::chrono::seconds(10)))
            << "the new game runs: the computer opens it";
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeaveEndedGameTest,
                         ::testing::Values(LeaveEndedCase{"Home", "BtnHome", "LogEvent [game_exit_end]"},
                                           LeaveEndedCase{"Restart", "BtnRestart",
                                                          "LogEvent [game_restart_end]"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Red's clock has seconds left when Restart is chosen mid-game: it must not run out under the
// interstitial, the restart is reported as mid-game, and the new game runs with no popup over it.
TEST_F(GameFlowTest, NoClockRunsOutUnderTheRestartInterstitialAndTheNewGameRuns) {
    LaunchWith(0, 1);
    StartGame();
    ASSERT_TRUE(StepUntil([this] { return HumanToMove(PieceColor::Red); }, std::chrono::seconds(5)));
    app.game.clocks[0]->SetTime(3);
    OpenPauseControl();
    TapNamed("BtnRestart");
    host->AdvanceSeconds(0.4, 0.05);
    ASSERT_NE(Find<Platform::Ads::FullScreenAdView>(), nullptr);
    // Far longer than Red had left, with the interstitial on the screen.
    host->AdvanceSeconds(5.0, 0.05);
    ASSERT_TRUE(CloseInterstitial());
    host->AdvanceSeconds(2.5, 0.05);

    EXPECT_FALSE(LogHas("TimeOver:"));
    EXPECT_TRUE(LogHas("LogEvent [game_restart_mid]"));
    EXPECT_FALSE(LogHas("LogEvent [game_restart_end]"));
    EXPECT_FALSE(LogHas("LogEvent [game_end"));
    EXPECT_EQ(app.game.gameState->gameCount, 2);
    EXPECT_FALSE(app.game.gameState->isGameEnd);
    EXPECT_EQ(OpenGamePopups(), 0);
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_GT(app.game.clocks[0]->GetTimeSeconds(), 1190) << "the new game has the full time";
    EXPECT_TRUE(StepUntil([this] { return logs.ContainsPart(LogLevel::Info, "OnMoveMade: Black"); },
                          std::chrono::seconds(10)))
        << "the computer opens the new game";
}

// Home is chosen while the computer is about to mate: the mate must not happen under the exit
// interstitial, the exit is reported as mid-game, and the menu works.
TEST_F(GameFlowTest, TheComputerDoesNotMateUnderTheExitInterstitialAndTheMenuWorks) {
    LaunchWith(0, 1, BLACK_MATES_AFTER_RED);
    StartGame();
    ASSERT_TRUE(StepUntil([this] { return HumanToMove(PieceColor::Red); }, std::chrono::seconds(5)));
    Tap(ScreenOf("i5"));
    Tap(ScreenOf("i6"));
    ASSERT_TRUE(StepUntil([this] { return LogHas("OnMoveMade: Red"); }, std::chrono::seconds(5), 0.02));
    // Open before the computer asks for its move (half a second after Red's move).
    OpenPauseControl();
    TapNamed("BtnHome");
    host->AdvanceSeconds(0.5, 0.05);
    // The question holds the game still: nothing is played while it is asked.
    host->AdvanceSeconds(2.0, 0.05);
    EXPECT_FALSE(LogHas("OnMoveMade: Black"));
    TapNamed("BtnConfirm");
    host->AdvanceSeconds(0.4, 0.05);
    ASSERT_NE(Find<Platform::Ads::FullScreenAdView>(), nullptr);
    host->AdvanceSeconds(3.0, 0.05);
    ASSERT_TRUE(CloseInterstitial());
    host->AdvanceSeconds(2.5, 0.05);

    EXPECT_FALSE(LogHas("Game mated:"));
    EXPECT_TRUE(LogHas("LogEvent [game_exit_mid]"));
    EXPECT_FALSE(LogHas("LogEvent [game_exit_end]"));
    ExpectTheMenuStartsAGame();
}

// Red's clock runs out while the pause popup is still opening: the result takes the popup's place,
// and the end-of-game popup that follows is the only one.
TEST_F(GameFlowTest, AGameThatEndsUnderAnOpeningPausePopupShowsItsResultInThePopupsPlace) {
    LaunchWith(0, 1);
    StartGame();
    ASSERT_TRUE(StepUntil([this] { return HumanToMove(PieceColor::Red); }, std::chrono::seconds(5)));
    auto& redClock = *app.game.clocks[0];
    const int before = redClock.GetTimeSeconds();
    ASSERT_TRUE(StepUntil([&] { return redClock.GetTimeSeconds() < before; }, std::chrono::seconds(5), 0.02));
    // Just after one of the clock's steps: the next counts the last second, the one after runs out.
    redClock.SetTime(1);
    host->AdvanceSeconds(1.75, 0.02);
    Tap(*app.btnPause);
    ASSERT_TRUE(StepUntil([this] { return Find<App::UI::PopupGameResult>() != nullptr; },
                          std::chrono::seconds(3), 0.02));
    ASSERT_TRUE(LogHas("TimeOver: Black wins."));
    host->AdvanceSeconds(0.3, 0.02);
    EXPECT_EQ(OpenGamePopups(), 1) << "the pause popup of the game that ended gave way to its result";
    ASSERT_TRUE(StepUntil([this] { return OpenPausePopup() != nullptr; }, std::chrono::seconds(5)));
    host->AdvanceSeconds(1.0, 0.05);
    EXPECT_EQ(OpenGamePopups(), 1);
    EXPECT_EQ(TitleOf(*OpenPausePopup()), "Game over");
    TapNamed("BtnResume");
    host->AdvanceSeconds(0.5, 0.05);
    EXPECT_EQ(OpenGamePopups(), 0);
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f) << "Resume gives time back";
}

// Restart and Home pressed together (within the buttons' press animation): the popup answers once.
TEST_F(GameFlowTest, TwoButtonsOfThePausePopupPressedTogetherActOnce) {
    LaunchWith(0, 0);
    StartGame();
    ASSERT_TRUE(StepUntil([this] { return HumanToMove(PieceColor::Red); }, std::chrono::seconds(5)));
    OpenPauseControl();
    TapNamed("BtnRestart");
    TapNamed("BtnHome");
    host->AdvanceSeconds(0.4, 0.05);
    ASSERT_TRUE(CloseInterstitial());
    host->AdvanceSeconds(1.0, 0.05);
    EXPECT_TRUE(LogHas("LogEvent [game_restart_mid]"));
    EXPECT_FALSE(LogHas("LogEvent [game_exit"));
    EXPECT_EQ(app.game.appState->CurrentScreen, ScreenEnum::Game);
    EXPECT_EQ(app.game.gameState->gameCount, 2);
    EXPECT_TRUE(StepUntil([this] { return HumanToMove(PieceColor::Black); }, std::chrono::seconds(5)));
}

// ---- the mover's clock ----------------------------------------------------------------------------

TEST_F(GameFlowTest, AHumanMoveMadeWithOneSecondLeftIsNotLostOnTime) {
    LaunchWith(0, 0);
    StartGame();
    ASSERT_TRUE(StepUntil([this] { return HumanToMove(PieceColor::Red); }, std::chrono::seconds(5)));
    auto& redClock = *app.game.clocks[0];

    // A refused move gives the clock back at once.
    Tap(ScreenOf("h2"));
    Tap(ScreenOf("g4"));
    ASSERT_TRUE(HumanToMove(PieceColor::Red));
    EXPECT_FALSE(redClock.IsPaused()) << "a refused move is no move: Red's time runs on";

    Tap(ScreenOf("h2"));
    redClock.SetTime(2);
    ASSERT_TRUE(StepUntil([&] { return redClock.GetTimeSeconds() == 1; }, std::chrono::seconds(5), 0.02));
    // Late in Red's last second: the clock's next step falls within the slide.
    host->AdvanceSeconds(0.6, 0.02);
    Tap(ScreenOf("e2"));
    EXPECT_TRUE(redClock.IsPaused()) << "the clock stops with the completing tap";
    host->AdvanceSeconds(3.0, 0.05);

    EXPECT_FALSE(LogHas("TimeOver:"));
    EXPECT_FALSE(app.game.gameState->isGameEnd);
    EXPECT_EQ(redClock.GetTimeSeconds(), 1);
    EXPECT_TRUE(HumanToMove(PieceColor::Black));
    EXPECT_TRUE(LogHas("OnMoveMade: Red 1"));
}

TEST_F(GameFlowTest, TheComputersClockStopsWhenItsBestMoveArrives) {
    LaunchWith(1, 0);
    StartGame();
    ASSERT_TRUE(StepUntil([this] { return LogHas("Engine OnNewGame"); }, std::chrono::seconds(5), 0.02));
    EXPECT_FALSE(app.game.clocks[0]->IsPaused()) << "Red's clock runs while the computer thinks";
    ASSERT_TRUE(StepUntil([this] { return LogHas("bestmove"); }, std::chrono::seconds(10), 0.02));
    EXPECT_FALSE(LogHas("OnMoveMade: Red")) << "the slide has only begun";
    EXPECT_TRUE(app.game.clocks[0]->IsPaused());
    EXPECT_TRUE(app.game.clocks[1]->IsPaused());
    ASSERT_TRUE(StepUntil([this] { return LogHas("OnMoveMade: Red"); }, std::chrono::seconds(5), 0.02));
    EXPECT_FALSE(app.game.clocks[1]->IsPaused()) << "then Black's clock runs";
}

// ---- damaged stored settings ----------------------------------------------------------------------

struct DamagedCase {
    const char* name;
    int storedBlack;
    int storedTime;
    int black;  // the option it is read as
    PlayerType blackType;
    int time;
    int seconds;
};

class DamagedSettingsTest : public GameFlowTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettingsTest, AnOutOfRangeStoredOptionIsReadAsTheNearestOneAndTheGamePlays) {
    const DamagedCase& c = GetParam();
    LaunchWith(0, c.storedBlack, {},
               [c] { Platform::Runtime::Current().Prefs().SetInt("TimeLimit", c.storedTime); });
    EXPECT_EQ(app.blackDropdown->value(), c.black);
    EXPECT_EQ(app.game.gameState->playerBlackStrength, c.black) << "the dropdown and the game agree";
    EXPECT_EQ(app.game.gameState->playerBlackType, c.blackType);
    EXPECT_EQ(app.timeDropdown->value(), c.time);
    EXPECT_EQ(app.game.gameState->gameTimeSeconds, c.seconds);
    EXPECT_EQ(host->Runtime().Prefs().GetInt("PlayerBlackType", 2), c.storedBlack)
        << "the stored value stays as it was";

    StartGame();
    ASSERT_TRUE(StepUntil([this] { return HumanToMove(PieceColor::Red); }, std::chrono::seconds(5)));
    Tap(ScreenOf("h2"));
    Tap(ScreenOf("e2"));
    ASSERT_TRUE(StepUntil([this] { return LogHas("OnMoveMade: Red"); }, std::chrono::seconds(5), 0.02));
    if (c.blackType == PlayerType::Computer) {
        EXPECT_TRUE(StepUntilPaced([this] { return LogHas("OnMoveMade: Black"); }))
            << "the computer seat is asked for its move and makes it";
        EXPECT_FALSE(LogHas("TimeOver:"));
    } else {
        ASSERT_TRUE(HumanToMove(PieceColor::Black));
        Tap(ScreenOf("h9"));
        Tap(ScreenOf("g7"));
        EXPECT_TRUE(StepUntil([this] { return LogHas("OnMoveMade: Black"); }, std::chrono::seconds(5), 0.02));
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, DamagedSettingsTest,
                         ::testing::Values(DamagedCase{"Six", 6, 4, 5, PlayerType::Computer, 3, 600},
                                           DamagedCase{"Nine", 9, 9, 5, PlayerType::Computer, 3, 600},
                                           DamagedCase{"MinusOne", -1, -4, 0, PlayerType::Human, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace AppSceneTesting
