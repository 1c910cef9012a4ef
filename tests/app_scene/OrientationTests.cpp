// The board as the player sits: when the only human plays Black, Black's side is at the bottom by the
// controls, its clock below the board, the edge labels Black's own; touches map through the turn.
#include "App/Components/BoardEdgeLabels.h"
#include "AppSceneFixture.h"

namespace AppSceneTesting {
namespace {

using CChess::Core::PieceColor;

struct SeatCase {
    const char* name;
    int red;
    int black;
    bool turned;
};

class OrientationTest : public AppSceneTest, public ::testing::WithParamInterface<SeatCase> {
  protected:
    void LaunchWith(int red, int black) {
        RunOptions options;
        options.beforeBuild = [red, black] {
            auto& prefs = Platform::Runtime::Current().Prefs();
            prefs.SetInt("PlayerRedType", red);
            prefs.SetInt("PlayerBlackType", black);
        };
        Launch(options);
        ReachMenu();
    }

    bool HumanToMove(PieceColor color) {
        return app.game.gameState->allowMove && app.game.engine->ActiveColor == color &&
               app.game.gameState->IsHuman(color);
    }

    float ScreenYOfView(const std::string& square) {
        auto* view = app.game.board->GetPiece(app.game.board->GetBoardPos(square));
        return view != nullptr ? app.game.camera->WorldToScreenPoint(view->transform().position()).y : -1.0f;
    }

    float ScreenYOf(const Platform::Component& control) {
        return Centre(*control.GetComponent<Platform::UI::RectTransform>()).y;
    }
};

TEST_P(OrientationTest, TheOnlyHumanPlayingBlackSeesBlackAtTheBottom) {
    const SeatCase& seats = GetParam();
    LaunchWith(seats.red, seats.black);
    StartGame();
    ASSERT_TRUE(StepUntil([this] { return app.game.gameState->allowMove; }, std::chrono::seconds(10)));
    EXPECT_EQ(app.game.board->IsTurned(), seats.turned);

    // Screen y grows upwards: the near side's General is the lower one.
    const bool blackLow = ScreenYOfView("e9") < ScreenYOfView("e0");
    EXPECT_EQ(blackLow, seats.turned);
    EXPECT_EQ(ScreenYOfView("a9") < ScreenYOfView("a0"), seats.turned);
    // Column a is at Black's right: on a turned board its pieces stand at the right of the screen.
    auto* rook = app.game.board->GetPiece(app.game.board->GetBoardPos("a9"));
    auto* other = app.game.board->GetPiece(app.game.board->GetBoardPos("i9"));
    ASSERT_NE(rook, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(rook->transform().position().x > other->transform().position().x, seats.turned);

    // The clocks follow their sides.
    const float redClock = ScreenYOf(*app.game.clocks[0]);
    const float blackClock = ScreenYOf(*app.game.clocks[1]);
    EXPECT_EQ(blackClock < redClock, seats.turned) << "the near side's clock is below the board";

    // The edge labels: the near side's files at the bottom, in the notation's style.
    auto& labels = *app.game.edgeLabels;
    labels.Show(CChess::Core::NotationStyle::Chinese);
    const std::vector<std::string> redFiles{"九", "八", "七", "六", "五", "四", "三", "二", "一"};
    const std::vector<std::string> blackFiles{"9", "8", "7", "6", "5", "4", "3", "2", "1"};
    const std::vector<std::string> blackFilesFar{"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const std::vector<std::string> redFilesFar{"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    EXPECT_EQ(labels.BottomTexts(), seats.turned ? blackFiles : redFiles);
    EXPECT_EQ(labels.TopTexts(), seats.turned ? redFilesFar : blackFilesFar);
    labels.Show(CChess::Core::NotationStyle::Coordinate);
    EXPECT_EQ(labels.BottomTexts(),
              seats.turned ? (std::vector<std::string>{"i", "h", "g", "f", "e", "d", "c", "b", "a"})
                           : (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i"}));
    EXPECT_EQ(labels.SideTexts().front(), seats.turned ? "9" : "0") << "the bottom rank";
}

INSTANTIATE_TEST_SUITE_P(Seats, OrientationTest,
                         ::testing::Values(SeatCase{"RedHuman", 0, 1, false},
                                           SeatCase{"BlackHuman", 1, 0, true},
                                           SeatCase{"TwoHumans", 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Taps on the turned board's screen points play Black's moves: the touch maps through the turn.
TEST_F(OrientationTest, TapsOnTheTurnedBoardPlayTheTappedPoints) {
    LaunchWith(1, 0);
    StartGame();
    ASSERT_TRUE(StepUntil([this] { return HumanToMove(PieceColor::Black); }, std::chrono::seconds(10)));
    ASSERT_TRUE(app.game.board->IsTurned());
    // Where the Black cannon of h7 is drawn: lower half of the board, left of the middle.
    const Platform::Vector2 cannon = ScreenOf("h7");
    const Platform::Vector2 centre = ScreenOf("e4");
    EXPECT_LT(cannon.x, centre.x);
    EXPECT_LT(cannon.y, centre.y);
    PlayMove("h7e7");
    ASSERT_TRUE(StepUntil([this] { return app.game.gameManager->GameMoves().size() >= 2; }));
    EXPECT_EQ(app.game.gameManager->GameMoves()[1], "h7e7");
    auto* moved = app.game.board->GetPiece(app.game.board->GetBoardPos("e7"));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Color(), PieceColor::Black);
    // The last move's marks turn with the board: the destination mark stands where the turned board
    // draws the last move's point (Black's, or the computer's answer if it came meanwhile).
    const auto& last = app.game.board->LastMove();
    ASSERT_TRUE(last.has_value());
    const auto mark = app.game.marks->lastToMark->transform().position();
    const auto point = app.game.board->WorldPosition(last->to);
    EXPECT_NEAR(mark.x, point.x, 1e-3f);
    EXPECT_NEAR(mark.y, point.y, 1e-3f);
}

}  // namespace
}  // namespace AppSceneTesting
