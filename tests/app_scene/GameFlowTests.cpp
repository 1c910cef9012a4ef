// The seams of a game's flow played through the app: the mover's clock at the moment of the move,
// and stored settings the dropdowns do not offer.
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
    void LaunchWith(int red, int black, const std::string& fen = {}, std::function<void()> more = {}) {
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
