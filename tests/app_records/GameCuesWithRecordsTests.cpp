// The game screen's cues where games are saved, reviewed and resumed: the last move in a review and
// in a resumed game, and Save on the end-of-game popup.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/Components/BoardMarks.h"
#include "GameScreenAidsFixture.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"

namespace {

using CChess::Core::BoardPos;

// Red to move mates with b7-b9.
constexpr const char* RED_MATES_IN_ONE = "4k4/R8/1R7/9/9/9/9/9/9/3K5";

// The helpers turn what is drawn back into squares, so the tests compare moves such as "h2e2"
// rather than world coordinates. A mark drawn on the wrong point therefore fails a test even when
// the move list behind it is right.
class GameCuesWithRecordsTest : public AppSceneTesting::GameScreenAidsSceneTest {
  protected:
    App::Components::BoardMarks& Marks() { return *app.game.marks; }
    BoardPos At(const std::string& square) { return app.game.board->GetBoardPos(square); }
    // Drops the depth of the mark's world position and asks the board which point lies there, the
    // reverse of placing the mark.
    BoardPos PointOf(const Platform::SpriteRenderer& mark) {
        const auto at = mark.transform().position();
        return app.game.board->GetBoardPos(Platform::Vector2{at.x, at.y});
    }
    // The last move's two marks as "h2e2", or "" when none shows.
    std::string MarkedMove() {
        // The marks have a position even while hidden, so without this check the place of a hidden
        // mark would be read out as a move.
        if (!Marks().IsLastMoveShown()) return {};
        return PointOf(*Marks().lastFromMark).Notation() + PointOf(*Marks().lastToMark).Notation();
    }
    // Null when the button has no child named "Label" or that child has no text. The tests
    // dereference the result directly, so they rely on both being there.
    Platform::UI::Text* SaveLabel(App::UI::PopupGamePause& popup) {
        auto* caption = popup.btnSave->transform().Find("Label");
        return caption != nullptr ? caption->gameObject().GetComponent<Platform::UI::Text>() : nullptr;
    }
};

TEST_F(GameCuesWithRecordsTest, AReviewMarksTheMoveThatLedToEachPosition) {
    LaunchWithAids();
    ReachMenu();
    CChess::Core::GameRecord record;
    record.Moves = {"h2e2", "h9g7", "h0g2"};
    ASSERT_TRUE(aids->OpenForReview(record));
    host->Step();
    EXPECT_EQ(MarkedMove(), "") << "the start position has no last move";
    // Starting at 0 the steps go to positions 1, 2, 3, 2 and 0, and the mark is the move that led
    // there: Back from 3 to 2 shows the second move, h9g7, and the start shows none.
    const std::vector<std::pair<Platform::UI::Button*, std::string>> steps{{aids->btnForward.Get(), "h2e2"},
                                                                           {aids->btnForward.Get(), "h9g7"},
                                                                           {aids->btnLast.Get(), "h0g2"},
                                                                           {aids->btnBack.Get(), "h9g7"},
                                                                           {aids->btnFirst.Get(), ""}};
    for (const auto& [button, marked] : steps) {
        Tap(*button);
        EXPECT_EQ(MarkedMove(), marked) << "after a step to move " << aids->Review->Current();
    }
}

TEST_F(GameCuesWithRecordsTest, AResumedGameMarksItsLastMoveBehindThePromptAndOnTheBoard) {
    ASSERT_TRUE(LaunchAndStartAGame());
    PlayMove("h2e2");
    // Two moves are the player's h2e2 and the computer's reply, so the last move to be marked is
    // one the test cannot know beforehand.
    ASSERT_TRUE(UntilMovesAndThePlayerMayMove(2));
    // Taken as a copy, because the relaunch below replaces the app and with it the list of moves.
    const std::string last = app.game.gameManager->GameMoves().back();
    EXPECT_EQ(MarkedMove(), last);

    ASSERT_TRUE(RelaunchAsksToContinue());
    EXPECT_EQ(MarkedMove(), last) << "the kept position behind the prompt";
    Tap(*aids->btnResumeYes);
    ASSERT_TRUE(UntilThePlayerMayMove());
    EXPECT_EQ(MarkedMove(), last) << "the resumed game";
}

TEST_F(GameCuesWithRecordsTest, TheEndOfGamePopupOffersSaveOnceAndThenSaysSaved) {
    RunOptions options;
    options.fen = RED_MATES_IN_ONE;
    LaunchWithAids(options);
    ReachMenu();
    StartGame();
    ASSERT_TRUE(UntilThePlayerMayMove());
    // The rook on b9 checks the king on e9 along the top row and still covers d9 and f9, while the
    // rook on a8 holds e8. No square is left, so one move ends the game.
    PlayMove("b7b9");
    ASSERT_TRUE(StepUntil([this] { return OpenPausePopup() != nullptr; }));
    host->AdvanceSeconds(0.5, 0.05);
    auto* popup = OpenPausePopup();
    ASSERT_TRUE(popup->btnSave && popup->btnSave->activeInHierarchy());
    EXPECT_EQ(popup->txtResult->text(), "You won by checkmate");
    EXPECT_EQ(SaveLabel(*popup)->text(), "Save");
    TapNamed("BtnSaveRecord");
    host->AdvanceSeconds(0.5, 0.05);
    ASSERT_EQ(aids->Records->List().size(), 1u);
    const auto read = aids->Records->Open(aids->Records->List().front());
    ASSERT_TRUE(read.Ok()) << read.Error;
    EXPECT_EQ(read.Record->Result, "1-0");
    // Compares the pointer from before the tap, so a popup that closed and was replaced by a
    // second one would be noticed as well.
    ASSERT_EQ(OpenPausePopup(), popup) << "Save keeps the popup open";
    EXPECT_EQ(SaveLabel(*popup)->text(), "Saved");
    EXPECT_FALSE(popup->btnSave->GetComponent<Platform::UI::Button>()->interactable);
    // The button no longer takes input at this point, so the tap must leave the count at one.
    TapNamed("BtnSaveRecord");
    host->AdvanceSeconds(0.5, 0.05);
    EXPECT_EQ(aids->Records->List().size(), 1u) << "a second tap writes no copy";

    // View board, then the pause control: the popup comes back and knows the game is saved.
    TapNamed("BtnResume");
    host->AdvanceSeconds(0.5, 0.05);
    Tap(*app.btnPause);
    host->AdvanceSeconds(0.5, 0.05);
    // The popup is looked up again from here on, since BtnResume closed the one that the local
    // pointer was taken from.
    ASSERT_NE(OpenPausePopup(), nullptr);
    EXPECT_EQ(SaveLabel(*OpenPausePopup())->text(), "Saved");
}

TEST_F(GameCuesWithRecordsTest, SaveWaitsForTheFirstMoveOnTheEndOfGamePopupAndTheGameScreen) {
    // A clock run out before the first move: the end-of-game popup's Save writes nothing.
    LaunchWithAids();
    ReachMenu();
    // Set before StartGame so that the new game runs on a clock of two seconds, which is left to
    // run out with no move made.
    app.game.gameState->gameTimeSeconds = 2;
    StartGame();
    ASSERT_TRUE(StepUntil([this] { return OpenPausePopup() != nullptr; }, std::chrono::seconds(20), 0.1));
    host->AdvanceSeconds(0.5, 0.05);
    ASSERT_TRUE(app.game.gameManager->GameMoves().empty());
    auto* popup = OpenPausePopup();
    ASSERT_TRUE(popup->btnSave);
    // Passes when the button is hidden and also when it is shown but takes no input: the rule is
    // that Save cannot be used, not how that looks.
    EXPECT_FALSE(popup->btnSave->activeInHierarchy() &&
                 popup->btnSave->GetComponent<Platform::UI::Button>()->interactable);
    TapNamed("BtnSaveRecord");
    host->AdvanceSeconds(0.5, 0.05);
    EXPECT_TRUE(aids->Records->List().empty()) << "no empty record";

    // The game screen's Save, from the start of a game to its first move.
    ASSERT_FALSE(RelaunchAsksToContinue()) << "a game without a move is not kept";
    StartGame();
    ASSERT_TRUE(UntilThePlayerMayMove());
    host->Step();
    ASSERT_TRUE(app.game.gameManager->GameMoves().empty());
    EXPECT_FALSE(aids->btnSave->interactable) << "no move to save yet";
    // Reads the colour anew at each call, so the same check serves before and after the first
    // move.
    const auto faded = [this] { return aids->btnSave->GetComponent<Platform::UI::Image>()->color.a < 1.0f; };
    EXPECT_TRUE(faded());
    Tap(*aids->btnSave);
    EXPECT_TRUE(aids->Records->List().empty()) << "no empty record";
    PlayMove("h2e2");
    EXPECT_TRUE(aids->btnSave->interactable);
    EXPECT_FALSE(faded());
    Tap(*aids->btnSave);
    EXPECT_EQ(aids->Records->List().size(), 1u);
}

}  // namespace
