// What the game screen tells a player at a glance, played through taps: whose turn it is, the
// thinking cue, refused moves, legal targets, the last move, check, and the result line.
#include <algorithm>
#include <string>
#include <vector>

#include "App/Components/BoardMarks.h"
#include "App/ComponentsUI/Others/GameHudCues.h"
#include "App/Scene/ScreenshotDirector.h"
#include "AppSceneFixture.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Runtime/Time.h"
#include "Platform/Services/Ads/BannerAdView.h"

namespace AppSceneTesting {
namespace {

using App::UI::GameHudCues;
using CChess::Core::BoardPos;

// Red's rook checks along Black's back rank with a0-a9; Black's Advisor blocks it (e8-d9).
constexpr const char* ROOK_CHECKS = "4k4/4a4/1c5n1/2p1p1p2/9/9/2P1P1P2/1C7/9/R2K5";
// Red's rook e1 shields its General from Black's rook e5: moving it off the file leaves it in check.
constexpr const char* PINNED_BY_ROOK = "3k5/9/9/9/4r4/9/9/9/4R4/4K4";
// Red's rook e1 stands between the two Generals: moving it off the file makes them face.
constexpr const char* BETWEEN_GENERALS = "4k4/9/9/9/9/9/9/9/4R4/4K4";
// Red to move mates with b7-b9.
constexpr const char* RED_MATES_IN_ONE = "4k4/R8/1R7/9/9/9/9/9/9/3K5";
// Red has one harmless soldier move (i5-i6); then Black mates with b2-b0.
constexpr const char* BLACK_MATES_AFTER_RED = "3k5/9/9/9/8P/9/9/1r7/r8/4K4";
// Red's rook checks from a9 and a8 in turn while Black's General steps between e9 and e8.
constexpr const char* ROOK_CHECKS_AGAIN_AND_AGAIN = "4k4/9/9/9/9/9/9/9/9/R2K5";
const std::vector<const char*> PERPETUAL_CHECKS{"a0a9", "e9e8", "a9a8", "e8e9", "a8a9", "e9e8", "a9a8",
                                                "e8e9", "a8a9", "e9e8", "a9a8", "e8e9", "a8a9", "e9e8"};
// Both rooks step away and back, attacking nothing: the position repeats without a ruling against
// either side.
constexpr const char* ROOKS_SHUFFLE = "4k3r/9/9/9/9/9/9/9/9/R2K5";
const std::vector<const char*> SHUFFLES{"a0a1", "i9i8", "a1a0", "i8i9", "a0a1", "i9i8", "a1a0",
                                        "i8i9", "a0a1", "i9i8", "a1a0", "i8i9", "a0a1", "i9i8"};
// Red's advisor takes Black's last soldier (d0-e1): no side can mate any more.
constexpr const char* ADVISOR_TAKES_LAST_ATTACKER = "4k4/9/9/9/9/9/9/9/4p4/3A1K3";

std::function<void()> StoreSeats(int red, int black, int timeOption = 1) {
    return [red, black, timeOption] {
        auto& prefs = Platform::Runtime::Current().Prefs();
        prefs.SetInt("PlayerRedType", red);
        prefs.SetInt("PlayerBlackType", black);
        prefs.SetInt("TimeLimit", timeOption);
    };
}

class GameCuesTest : public AppSceneTest {
  protected:
    void LaunchGame(int red, int black, const std::string& fen = {}, const std::string& language = "en",
                    int timeOption = 1) {
        RunOptions options;
        options.fen = fen;
        options.language = language;
        options.beforeBuild = StoreSeats(red, black, timeOption);
        Launch(options);
        ReachMenu();
        StartGame();
        ASSERT_TRUE(StepUntil([this] { return app.game.gameManager->IsTurnLoopRunning(); }));
        host->AdvanceSeconds(0.1, 0.05);
    }

    GameHudCues& Cues() { return *app.cues; }
    App::Components::BoardMarks& Marks() { return *app.game.marks; }
    std::string Status() { return Cues().txtStatus->text(); }
    std::string Label(int side) { return Cues().Plates[static_cast<std::size_t>(side)].label->text(); }
    bool Ringed(int side) {
        return Cues().Plates[static_cast<std::size_t>(side)].ring->gameObject().activeInHierarchy();
    }
    BoardPos At(const std::string& square) { return app.game.board->GetBoardPos(square); }
    void TapSquare(const std::string& square) { Tap(ScreenOf(square)); }
    // Where a mark of the board stands, as a point.
    BoardPos PointOf(const Platform::SpriteRenderer& mark) {
        const auto at = mark.transform().position();
        return app.game.board->GetBoardPos(Platform::Vector2{at.x, at.y});
    }
    bool Shown(const Platform::Handle<Platform::SpriteRenderer>& mark) {
        return mark && mark->gameObject().activeInHierarchy();
    }
    void WaitForHumanTurn() {
        ASSERT_TRUE(StepUntil([this] {
            const auto color = app.game.engine->ActiveColor;
            return app.game.gameState->allowMove && app.game.gameState->IsHuman(color);
        }));
    }
};

// ---- turn and thinking ------------------------------------------------------------------------

TEST_F(GameCuesTest, ThePlatesNameEachSideAndRingTheSideToMove) {
    struct Case {
        int red, black, timeOption;
        const char* redLabel;
        const char* blackLabel;
    };
    const Case cases[]{{0, 3, 1, "You", "Chuhe level 3"},
                       {2, 0, 1, "Chuhe level 2", "You"},
                       {0, 0, 1, "Red", "Black"},
                       {0, 0, 0, "Red", "Black"},
                       // Two computers at one level still tell apart.
                       {1, 1, 1, "Chuhe level 1 (Red)", "Chuhe level 1 (Black)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.redLabel) + " / " + c.blackLabel + " time " +
                     std::to_string(c.timeOption));
        LaunchGame(c.red, c.black, {}, "en", c.timeOption);
        EXPECT_EQ(Label(0), c.redLabel);
        EXPECT_EQ(Label(1), c.blackLabel);
        EXPECT_TRUE(Ringed(0)) << "Red opens the first game";
        EXPECT_FALSE(Ringed(1));
        // Without a time limit the clocks are hidden; the plates still tell the sides apart.
        const bool clocks = c.timeOption != 0;
        EXPECT_EQ(app.game.clocks[0]->gameObject().activeSelf(), clocks);
        EXPECT_EQ(Cues().Plates[0].face->gameObject().activeSelf(), !clocks);
        EXPECT_TRUE(Cues().Plates[0].label->gameObject().activeInHierarchy());
    }
}

TEST_F(GameCuesTest, TheThinkingCueShowsWhileTheComputerIsToMoveAndTheRingFollowsTheTurn) {
    LaunchGame(0, 1);
    EXPECT_EQ(Status(), "") << "nothing to say while the human is to move";
    TapSquare("h2");
    TapSquare("e2");
    ASSERT_TRUE(StepUntil([this] { return Status() == "Chuhe level 1 is thinking…"; }));
    EXPECT_TRUE(Ringed(1));
    EXPECT_FALSE(Ringed(0));
    WaitForHumanTurn();
    host->AdvanceSeconds(0.1, 0.05);
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(Ringed(0));
    EXPECT_FALSE(Ringed(1));
}

TEST_F(GameCuesTest, TheThinkingCueNamesTheSideThatIsThinking) {
    struct Case {
        int red, black;
        const char* line;
    };
    // The line sits above the board: over Black's row a computer thinking for Red names its colour;
    // against a human Black the board is turned and the line is over Red's own row.
    const Case cases[]{{2, 0, "Chuhe level 2 is thinking…"}, {1, 1, "Chuhe level 1 (Red) is thinking…"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LaunchGame(c.red, c.black);
        ASSERT_TRUE(StepUntil([this] { return !Status().empty(); }));
        EXPECT_EQ(Status(), c.line);
        EXPECT_EQ(app.game.board->IsTurned(), c.black == 0);
        EXPECT_TRUE(Ringed(0));
    }
}

TEST_F(GameCuesTest, BetweenTwoPlayersWhatIsSaidToBlacksPlayerFacesBlack) {
    const auto turned = [this] { return Cues().txtStatus->transform().localScale().y < 0.0f; };
    LaunchGame(0, 0);
    TapSquare("b0");
    TapSquare("b1");
    host->AdvanceSeconds(0.1, 0.05);
    EXPECT_EQ(Status(), "The Horse cannot go there");
    EXPECT_FALSE(turned()) << "Red's refusal reads for Red";
    host->AdvanceSeconds(2.1, 0.05);
    PlayMove("h2e2");
    // Black's refused move and a tap on Red's piece while Black is to move read for Black.
    TapSquare("b9");
    TapSquare("b8");
    host->AdvanceSeconds(0.1, 0.05);
    EXPECT_EQ(Status(), "The Horse cannot go there");
    EXPECT_TRUE(turned());
    host->AdvanceSeconds(2.1, 0.05);
    TapSquare("e2");
    EXPECT_EQ(Status(), "Black to move");
    EXPECT_TRUE(turned());
    host->AdvanceSeconds(2.1, 0.05);
    PlayMove("h7e7");
    EXPECT_FALSE(turned()) << "Red to move again";
    // Against the computer nothing on the screen is turned.
    LaunchGame(1, 0);
    ASSERT_TRUE(
        StepUntil([this] { return app.game.engine->ActiveColor == CChess::Core::PieceColor::Black; }));
    WaitForHumanTurn();
    // The computer's piece has landed before Black's player taps.
    host->AdvanceSeconds(1.5, 0.05);
    ASSERT_FALSE(app.game.board->IsMoving());
    TapSquare("b9");
    TapSquare("b8");
    host->AdvanceSeconds(0.1, 0.05);
    EXPECT_EQ(Status(), "The Horse cannot go there");
    EXPECT_FALSE(turned());
}

TEST_F(GameCuesTest, ARestartedGameOpenedByBlackSaysSoAndATapOnRedSaysWhoseTurnItIs) {
    struct Case {
        int black;
        const char* opening;
    };
    const Case cases[]{{0, "Black moves first"}, {4, "Black moves first  ·  Chuhe level 4 is thinking…"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opening);
        LaunchGame(0, c.black);
        Tap(*app.btnPause);
        host->AdvanceSeconds(0.5, 0.05);
        TapNamed("BtnRestart");
        host->AdvanceSeconds(0.4, 0.05);
        CloseInterstitial();
        ASSERT_TRUE(StepUntil([this] { return app.game.gameManager->IsTurnLoopRunning(); }));
        host->AdvanceSeconds(0.6, 0.05);
        ASSERT_EQ(app.game.engine->ActiveColor, CChess::Core::PieceColor::Black);
        EXPECT_EQ(Status(), c.opening);
        EXPECT_TRUE(Ringed(1));
        // Red's pieces do not select; the tap says why, for about two seconds.
        TapSquare("h2");
        EXPECT_EQ(Status(), "Black to move");
        EXPECT_EQ(app.game.board->SelectedPiece(), nullptr);
        host->AdvanceSeconds(2.1, 0.05);
        EXPECT_NE(Status(), "Black to move");
    }
}

// ---- refused moves ----------------------------------------------------------------------------

TEST_F(GameCuesTest, ARefusedMoveSaysWhyForAboutTwoSecondsInTheGamesLanguage) {
    struct Case {
        const char* language;
        const char* fen;
        const char* move;
        const char* line;
        bool threatBlinks;
    };
    const Case cases[]{
        {"en", PINNED_BY_ROOK, "e1a1", "That move leaves your General in check", true},
        {"en", BETWEEN_GENERALS, "e1a1", "The two Generals may not face each other", true},
        {"en", "", "b0b1", "The Horse cannot go there", false},
        {"en", "", "e0e2", "The General cannot go there", false},
        {"zh-Hans", PINNED_BY_ROOK, "e1a1", "这步棋会让己方将帅被将军", true},
        {"zh-Hans", BETWEEN_GENERALS, "e1a1", "将帅不能照面", true},
        {"zh-Hans", "", "b0b1", "马不能走到那里", false},
        {"zh-Hant", "", "b0b1", "傌不能走到那裡", false},
        {"zh-Hant", "", "h2h8", "炮不能走到那裡", false},
        {"zh-Hant", BETWEEN_GENERALS, "e1a1", "將帥不能照面", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.move);
        LaunchGame(0, 0, c.fen, c.language);
        const std::string position = app.game.board->BoardPositionFen();
        TapSquare(std::string(c.move).substr(0, 2));
        TapSquare(std::string(c.move).substr(2, 2));
        host->AdvanceSeconds(0.1, 0.05);
        EXPECT_EQ(Status(), c.line);
        EXPECT_EQ(app.game.board->BoardPositionFen(), position) << "nothing moved";
        // The threat blink still flashes on the General a refused move would leave in check.
        EXPECT_EQ(app.game.threatMarker->Alpha() > 0.0f, c.threatBlinks);
        host->AdvanceSeconds(1.5, 0.05);
        EXPECT_EQ(Status(), c.line) << "still there after a second and a half";
        host->AdvanceSeconds(0.6, 0.05);
        EXPECT_EQ(Status(), "") << "gone after about two seconds";
        EXPECT_TRUE(app.game.gameState->allowMove) << "the same side tries again";
    }
}

// ---- legal targets and the last move ----------------------------------------------------------

TEST_F(GameCuesTest, ASelectedPieceShowsADotOnEveryLegalTargetAndARingOnACapture) {
    LaunchGame(0, 0);
    const auto targetsOf = [this](bool capture) {
        std::vector<BoardPos> points;
        for (const auto& target : Marks().Targets())
            if (target.capture == capture) points.push_back(target.point);
        return points;
    };
    const auto points = [this](std::initializer_list<const char*> squares) {
        std::vector<BoardPos> list;
        for (const char* square : squares)
            list.push_back(At(square));
        return list;
    };
    struct Selection {
        const char* square;
        std::vector<BoardPos> dots;
        std::vector<BoardPos> rings;
    };
    const Selection selections[]{
        // The cannon slides along its row and file and jumps the screen h7 onto Black's horse.
        {"h2", points({"h1", "c2", "d2", "e2", "f2", "g2", "i2", "h3", "h4", "h5", "h6"}), points({"h9"})},
        {"b0", points({"a2", "c2"}), {}},
        {"e0", points({"e1"}), {}},
        {"a3", points({"a4"}), {}},
    };
    for (const Selection& s : selections) {
        SCOPED_TRACE(s.square);
        TapSquare(s.square);
        ASSERT_NE(app.game.board->SelectedPiece(), nullptr);
        auto dots = targetsOf(false);
        auto rings = targetsOf(true);
        const auto byPoint = [](BoardPos a, BoardPos b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        };
        auto wantDots = s.dots;
        auto wantRings = s.rings;
        std::sort(dots.begin(), dots.end(), byPoint);
        std::sort(wantDots.begin(), wantDots.end(), byPoint);
        std::sort(rings.begin(), rings.end(), byPoint);
        std::sort(wantRings.begin(), wantRings.end(), byPoint);
        EXPECT_EQ(dots, wantDots);
        EXPECT_EQ(rings, wantRings);
        // Each target has its mark on its point, a ring's sprite differing from a dot's.
        std::size_t shown = 0;
        for (const auto& mark : Marks().targetMarks) {
            if (!Shown(mark)) continue;
            const BoardPos at = PointOf(*mark);
            const bool ring = std::find(rings.begin(), rings.end(), at) != rings.end();
            EXPECT_TRUE(ring || std::find(dots.begin(), dots.end(), at) != dots.end()) << at.Notation();
            EXPECT_EQ(mark->sprite, ring ? app.game.art->captureRing : app.game.art->targetDot);
            ++shown;
        }
        EXPECT_EQ(shown, dots.size() + rings.size());
    }
    // A second tap on the selected piece clears the selection and every dot.
    TapSquare("a3");
    EXPECT_EQ(app.game.board->SelectedPiece(), nullptr);
    EXPECT_TRUE(Marks().Targets().empty());
    for (const auto& mark : Marks().targetMarks)
        EXPECT_FALSE(Shown(mark));
}

TEST_F(GameCuesTest, TheComputersMovedPieceHasTheLastMovesHaloButNoSelectionSquare) {
    LaunchGame(0, 1);
    PlayMove("h2e2");
    WaitForHumanTurn();
    host->AdvanceSeconds(0.1, 0.05);
    ASSERT_EQ(app.game.gameManager->GameMoves().size(), 2u);
    EXPECT_TRUE(Marks().IsLastMoveShown());
    EXPECT_FALSE(app.game.pieceMarker->isOn) << "the computer's piece: the amber halo alone";
    // A selection of the player's brings the square back.
    TapSquare("h0");
    EXPECT_TRUE(app.game.pieceMarker->isOn);
}

TEST_F(GameCuesTest, TheSelectionsMarksAreInTheBoardsInkAndSoft) {
    LaunchGame(0, 0);
    // The middle of each mark: dark ink (no blue cast), seen through.
    for (const auto& sprite : {app.game.art->targetDot, app.game.art->selectionMarker}) {
        SCOPED_TRACE(sprite->Name());
        const auto& texture = *sprite->GetTexture();
        Platform::Color32 darkest{255, 255, 255, 0};
        for (int y = 0; y < texture.Height(); ++y)
            for (int x = 0; x < texture.Width(); ++x) {
                const Platform::Color32 pixel = texture.GetPixel(x, y);
                if (pixel.a > 0 && pixel.r + pixel.g + pixel.b < darkest.r + darkest.g + darkest.b)
                    darkest = pixel;
            }
        EXPECT_LE(darkest.b, darkest.r) << "blue " << int(darkest.b) << " over red " << int(darkest.r);
        EXPECT_LT(darkest.r + darkest.g + darkest.b, 3 * 90) << "a deep ink";
    }
    const auto& dot = *app.game.art->targetDot->GetTexture();
    EXPECT_LE(dot.GetPixel(dot.Width() / 2, dot.Height() / 2).a, 210) << "a soft dot";
}

TEST_F(GameCuesTest, TheLastMoveKeepsBothPointsThroughASelectionAndAnUndo) {
    LaunchGame(0, 0);
    EXPECT_FALSE(Marks().IsLastMoveShown()) << "no move yet";
    const auto expectLastMove = [this](const char* from, const char* to) {
        ASSERT_TRUE(Marks().IsLastMoveShown());
        EXPECT_EQ(PointOf(*Marks().lastFromMark), At(from));
        EXPECT_EQ(PointOf(*Marks().lastToMark), At(to));
    };
    PlayMove("h2e2");
    expectLastMove("h2", "e2");
    PlayMove("h7e7");
    expectLastMove("h7", "e7");
    TapSquare("b0");
    ASSERT_NE(app.game.board->SelectedPiece(), nullptr);
    expectLastMove("h7", "e7");
    TapSquare("c2");
    // While the horse is in the air the marks still show the move before it.
    host->AdvanceSeconds(0.2, 0.05);
    expectLastMove("h7", "e7");
    host->AdvanceSeconds(1.3, 0.05);
    expectLastMove("b0", "c2");
    PlayMove("b9c7");
    expectLastMove("b9", "c7");
    // Undo takes back one move of each side; the move before them is marked again.
    Tap(*app.btnUndo);
    host->AdvanceSeconds(0.3, 0.05);
    ASSERT_EQ(app.game.gameManager->GameMoves().size(), 2u);
    expectLastMove("h7", "e7");
    // A new game has no last move.
    Tap(*app.btnPause);
    host->AdvanceSeconds(0.5, 0.05);
    TapNamed("BtnRestart");
    host->AdvanceSeconds(0.4, 0.05);
    CloseInterstitial();
    host->AdvanceSeconds(0.5, 0.05);
    EXPECT_FALSE(Marks().IsLastMoveShown());
}

TEST_F(GameCuesTest, TheSelectionsPictureWaitsForTheBanner) {
    // Ads that take three seconds to load: the banner comes well after the game has started.
    RunOptions options;
    options.fill = Platform::Ads::AdSimulatorSettings::Fill::Slow;
    Launch(options);
    Platform::Ads::TestAdNetwork::Current().Settings().slowLatencySeconds = 3.0;
    auto& director = Scene().CreateObject("Director").AddComponent<App::Scenes::ScreenshotDirector>();
    director.shot = App::Scenes::ScreenshotDirector::Shot::Selection;
    director.scene = app;
    bool captured = false;
    bool bannerInPicture = false;
    bool targetsInPicture = false;
    director.capture = [&] {
        captured = true;
        bannerInPicture = Find<Platform::Ads::BannerAdView>() != nullptr;
        targetsInPicture = !Marks().Targets().empty();
    };
    director.quit = [] {};
    ASSERT_TRUE(StepUntil([&] { return captured; }, std::chrono::seconds(30), 0.05));
    EXPECT_TRUE(bannerInPicture);
    EXPECT_TRUE(targetsInPicture);
}

// ---- check ------------------------------------------------------------------------------------

TEST_F(GameCuesTest, ACheckMarksTheGeneralWithASoundUntilItIsAnswered) {
    LaunchGame(0, 0, ROOK_CHECKS);
    const auto& check = app.game.art->sounds->PieceCheck;
    ASSERT_NE(check, nullptr);
    EXPECT_NE(check, app.game.art->sounds->PieceMove);
    EXPECT_NE(check, app.game.art->sounds->PieceEat);
    // A playing voice holds its clip: the count rises by one for each check sounded.
    const long idle = check.use_count();
    PlayMove("c3c4");
    EXPECT_FALSE(Shown(Marks().checkMark)) << "no check, no mark";
    EXPECT_EQ(check.use_count(), idle) << "no check, no check sound";
    PlayMove("c6c5");
    PlayMove("a0a9");
    ASSERT_TRUE(Shown(Marks().checkMark));
    EXPECT_EQ(PointOf(*Marks().checkMark), At("e9"));
    EXPECT_EQ(check.use_count(), idle + 1) << "the check sound was started";
    // The mark lasts while Black thinks it over.
    host->AdvanceSeconds(3.0, 0.1);
    EXPECT_TRUE(Shown(Marks().checkMark));
    PlayMove("e8d9");
    EXPECT_FALSE(Shown(Marks().checkMark)) << "the check is answered (the Advisor blocks it)";
}

// ---- the result -------------------------------------------------------------------------------

struct ResultLineCase {
    const char* name;
    const char* language;
    const char* fen;
    int red;
    int black;
    std::vector<const char*> humanMoves;
    const char* line;
};

class ResultLineTest : public GameCuesTest, public ::testing::WithParamInterface<ResultLineCase> {};

TEST_P(ResultLineTest, ThePopupSaysWhoWonAndWhyAndViewBoardKeepsTheLine) {
    const ResultLineCase& c = GetParam();
    LaunchGame(c.red, c.black, c.fen, c.language);
    for (const char* move : c.humanMoves) {
        if (app.game.gameState->isGameEnd) break;
        WaitForHumanTurn();
        PlayMove(move);
    }
    ASSERT_TRUE(StepUntil([this] { return OpenPausePopup() != nullptr; }));
    host->AdvanceSeconds(0.5, 0.05);
    auto* popup = OpenPausePopup();
    ASSERT_NE(popup->txtResult, nullptr);
    EXPECT_EQ(popup->txtResult->text(), c.line);
    // Nothing saves games in this scene: the popup offers no Save.
    ASSERT_NE(popup->btnSave, nullptr);
    EXPECT_FALSE(popup->btnSave->activeSelf());
    TapNamed("BtnResume");
    host->AdvanceSeconds(0.5, 0.05);
    EXPECT_EQ(OpenPausePopup(), nullptr);
    EXPECT_EQ(Status(), c.line) << "the board view keeps the line";
    EXPECT_TRUE(Cues().txtStatus->gameObject().activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ResultLineTest,
    ::testing::Values(
        ResultLineCase{"YouWonByCheckmate", "en", RED_MATES_IN_ONE, 0, 1, {"b7b9"}, "You won by checkmate"},
        ResultLineCase{"YouLostByCheckmate", "en", RED_MATES_IN_ONE, 1, 0, {}, "You lost by checkmate"},
        ResultLineCase{"RedWinsByCheckmate", "en", RED_MATES_IN_ONE, 0, 0, {"b7b9"}, "Red wins by checkmate"},
        ResultLineCase{"BlackWinsByCheckmate",
                       "en",
                       BLACK_MATES_AFTER_RED,
                       0,
                       0,
                       {"i5i6", "b2b0"},
                       "Black wins by checkmate"},
        ResultLineCase{
            "DrawNoMate", "en", ADVISOR_TAKES_LAST_ATTACKER, 0, 1, {"d0e1"}, "Draw: neither side can win"},
        ResultLineCase{"RedLosesByPerpetualCheck", "en", ROOK_CHECKS_AGAIN_AND_AGAIN, 0, 0, PERPETUAL_CHECKS,
                       "Red loses by perpetual check"},
        ResultLineCase{"SimplifiedPerpetualCheck", "zh-Hans", ROOK_CHECKS_AGAIN_AND_AGAIN, 0, 0,
                       PERPETUAL_CHECKS, "红方负：长将"},
        ResultLineCase{"DrawByRepetition", "en", ROOKS_SHUFFLE, 0, 0, SHUFFLES, "Draw by repetition"},
        ResultLineCase{"TraditionalDrawByRepetition", "zh-Hant", ROOKS_SHUFFLE, 0, 0, SHUFFLES,
                       "和棋：重複局面"},
        ResultLineCase{"SimplifiedWin", "zh-Hans", RED_MATES_IN_ONE, 0, 0, {"b7b9"}, "红方胜：将死"},
        ResultLineCase{"SimplifiedLost", "zh-Hans", RED_MATES_IN_ONE, 1, 0, {}, "你输了：被将死"},
        ResultLineCase{"TraditionalWin", "zh-Hant", RED_MATES_IN_ONE, 0, 1, {"b7b9"}, "你贏了：將死"},
        ResultLineCase{"TraditionalDraw",
                       "zh-Hant",
                       ADVISOR_TAKES_LAST_ATTACKER,
                       0,
                       0,
                       {"d0e1"},
                       "和棋：雙方都無法取勝"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameCuesTest, ALostClockReadsAsALossOnTime) {
    struct Case {
        int red, black;
        const char* line;
    };
    const Case cases[]{{0, 1, "You lost on time"}, {0, 0, "Black wins on time"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RunOptions options;
        options.beforeBuild = StoreSeats(c.red, c.black);
        Launch(options);
        ReachMenu();
        // Two seconds for each side: Red, to move, runs out.
        app.game.gameState->gameTimeSeconds = 2;
        StartGame();
        ASSERT_TRUE(StepUntil([this] { return OpenPausePopup() != nullptr; }, std::chrono::seconds(20), 0.1));
        host->AdvanceSeconds(0.5, 0.05);
        EXPECT_EQ(OpenPausePopup()->txtResult->text(), c.line);
    }
}

}  // namespace
}  // namespace AppSceneTesting
