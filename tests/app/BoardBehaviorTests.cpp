#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "CChess/Core/Data/PlayerType.h"

namespace {

using AppTests::GameFixture;
using CChess::Core::BoardPos;
using CChess::Core::PieceColor;
using CChess::Core::PlayerType;
using Platform::LogLevel;

class BoardViewTest : public GameFixture {
  protected:
    void SetUp() override {
        scriptedEngine = true;
        GameFixture::SetUp();
    }

    // Two humans, no clock: every touch is a player's, nothing else moves.
    void StartTwoHumanGame(const std::string& fen = {}) {
        host.Runtime().AppInfo().isDebugBuild = true;
        State().playerRedType = PlayerType::Human;
        State().playerRedStrength = 0;
        State().playerBlackType = PlayerType::Human;
        State().playerBlackStrength = 0;
        State().gameTimeSeconds = -1;
        State().InitFen = fen;
        StartGame();
    }

    std::string PieceAt(const std::string& square) {
        auto* view = Board().GetPiece(Board().GetBoardPos(square));
        if (view == nullptr) return "-";
        return view->SpriteRenderer->sprite->Name();
    }
};

TEST_F(BoardViewTest, WorldPositionsRoundToPointsWithHalvesToEven) {
    Board().NewGame();
    EXPECT_EQ(Board().GetBoardPos(Platform::Vector2{-2.75f, -3.1f}).Notation(), "a0");
    EXPECT_EQ(Board().GetBoardPos(Platform::Vector2{2.77f, 3.11f}).Notation(), "i9");
    EXPECT_EQ(Board().GetBoardPos(Platform::Vector2{-3.2f, 0.0f}), BoardPos::UNKNOWN) << "left of column a";
    EXPECT_EQ(Board().GetBoardPos(Platform::Vector2{0.0f, 3.6f}), BoardPos::UNKNOWN) << "above row 9";

    // With a unit grid the computed values are exact halves.
    Board().BoardPos0Origin = {0.0f, 0.0f};
    Board().SquareSize = {1.0f, 1.0f};
    const std::vector<std::pair<Platform::Vector2, std::string>> table{
        {{0.5f, 0.0f}, "a0"}, {{1.5f, 0.0f}, "c0"}, {{2.5f, 0.0f}, "c0"},
        {{3.5f, 0.0f}, "e0"}, {{0.0f, 0.5f}, "a0"}, {{0.0f, 1.5f}, "a2"},
        {{0.0f, 2.5f}, "a2"}, {{0.0f, 3.5f}, "a4"}, {{8.4f, 9.4f}, "i9"}};
    for (const auto& [position, square] : table) {
        EXPECT_EQ(Board().GetBoardPos(position).Notation(), square) << position.x << "," << position.y;
    }
}

TEST_F(BoardViewTest, TouchStatesSelectMoveTheSelectionAndDeselect) {
    StartTwoHumanGame();
    Tap("h2");
    ASSERT_NE(Board().SelectedPiece(), nullptr);
    EXPECT_EQ(Board().SelectedPiece()->BoardPos().Notation(), "h2");
    EXPECT_TRUE(game.pieceMarker->isOn);

    Tap("b2");
    EXPECT_EQ(Board().SelectedPiece()->BoardPos().Notation(), "b2");
    const Platform::Vector3 marker = game.pieceMarker->transform().position();
    const Platform::Vector3 cannon = Board().WorldPosition(Board().GetBoardPos("b2"));
    EXPECT_FLOAT_EQ(marker.x, cannon.x);
    EXPECT_FLOAT_EQ(marker.y, cannon.y);

    Tap("b2");
    EXPECT_EQ(Board().SelectedPiece(), nullptr);
    EXPECT_FALSE(game.pieceMarker->isOn);
    EXPECT_FLOAT_EQ(game.pieceMarker->Alpha(), 0.0f);

    Tap("e6");  // an enemy piece with nothing selected
    EXPECT_EQ(Board().SelectedPiece(), nullptr);
    EXPECT_TRUE(State().allowMove);
}

TEST_F(BoardViewTest, AMoveThePieceCannotMakeIsRefusedAndNothingMoves) {
    StartTwoHumanGame();
    const std::string before = Board().BoardPositionFen();
    Tap("h2");
    Tap("h8");  // the black cannon on h7 blocks the way
    host.AdvanceSeconds(0.6, 0.05);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "OnPieceMoveFailed: "));
    EXPECT_EQ(Board().BoardPositionFen(), before);
    EXPECT_EQ(PieceAt("h2"), "RedCannon");
    EXPECT_TRUE(State().allowMove) << "the same side may try again";
    EXPECT_EQ(ToMove(), PieceColor::Red);
}

TEST_F(BoardViewTest, AMoveThatExposesTheOwnGeneralBlinksTheThreatMarker) {
    StartTwoHumanGame("3kr4/9/9/9/9/9/4R4/9/9/4K4");
    Tap("e3");
    Tap("d3");
    host.AdvanceSeconds(0.15, 0.05);
    EXPECT_GT(game.threatMarker->Alpha(), 0.3f) << "the marker flashes up on the General";
    const Platform::Vector3 marker = game.threatMarker->transform().position();
    const Platform::Vector3 general = Board().WorldPosition(Board().GetBoardPos("e0"));
    EXPECT_FLOAT_EQ(marker.x, general.x);
    EXPECT_FLOAT_EQ(marker.y, general.y);
    host.AdvanceSeconds(0.5, 0.05);
    EXPECT_FLOAT_EQ(game.threatMarker->Alpha(), 0.0f) << "and is gone within half a second";
    EXPECT_EQ(PieceAt("e3"), "RedRook");
    EXPECT_TRUE(State().allowMove);
}

TEST_F(BoardViewTest, ACapturedPieceStaysUntilTheMoverLandsAndTheCaptureSoundPlaysAtTheSlidesEnd) {
    StartTwoHumanGame("5k3/9/9/9/4r4/9/9/9/4R4/3K5");
    std::vector<std::string> sounds;
    std::vector<double> soundTimes;
    Board().OnMoveSound.AddListener([&](const std::shared_ptr<Platform::AudioClip>& clip) {
        sounds.push_back(clip->Name());
        soundTimes.push_back(Platform::Time::GameTime());
    });
    Tap("e1");
    host.PressPointer(ScreenOf("e5"));
    host.Step(0.05);  // the move starts in this frame
    const double start = Platform::Time::GameTime();
    host.ReleasePointer(ScreenOf("e5"));
    Platform::GameObject* victim = &Board().GetPiece(Board().GetBoardPos("e5"))->gameObject();
    Platform::Handle<Platform::GameObject> victimHandle(victim);

    host.AdvanceSeconds(0.3, 0.05);
    EXPECT_TRUE(victimHandle);
    EXPECT_THAT(sounds, ::testing::IsEmpty());
    host.AdvanceSeconds(0.15, 0.05);
    ASSERT_THAT(sounds, ::testing::ElementsAre("PieceEat"));
    EXPECT_NEAR(soundTimes[0] - start, 0.4, 0.051);
    EXPECT_TRUE(victimHandle) << "still under the arriving piece";
    host.AdvanceSeconds(0.1, 0.05);
    EXPECT_FALSE(victimHandle);
    EXPECT_EQ(PieceAt("e5"), "RedRook");
    EXPECT_EQ(PieceAt("e1"), "-");
    EXPECT_TRUE(game.pieceMarker->isOn) << "the last move is marked";
}

TEST_F(BoardViewTest, UndoAfterACaptureBringsBothPiecesBackAtOnce) {
    StartTwoHumanGame("5k3/9/9/9/4r4/9/9/9/4R4/3K5");
    PlayMove("e1e5");
    PlayMove("f9f8");
    ASSERT_EQ(PieceAt("e5"), "RedRook");
    ASSERT_TRUE(trigger->undoEnabled);
    State().UIEventTrigger->OnBtnUndoMoveTriggered();
    EXPECT_EQ(PieceAt("e5"), "BlackRook");
    EXPECT_EQ(PieceAt("e1"), "RedRook");
    EXPECT_EQ(PieceAt("f9"), "BlackGeneral");
    EXPECT_EQ(PieceAt("f8"), "-");
    const Platform::Vector3 rook = Board().GetPiece(Board().GetBoardPos("e1"))->transform().position();
    EXPECT_FLOAT_EQ(rook.y, Board().WorldPosition(Board().GetBoardPos("e1")).y);
    EXPECT_EQ(Board().BoardPositionFen(), "5k3/9/9/9/4r4/9/9/9/4R4/3K5");
}

TEST_F(BoardViewTest, InATwoHumanGameBlackPiecesAreTurnedAndTheirMarkerOffsetMirrored) {
    Board().MarkerOffset = {0.1f, 0.2f};
    StartTwoHumanGame();
    auto* black = Board().GetPiece(Board().GetBoardPos("h9"));
    auto* red = Board().GetPiece(Board().GetBoardPos("h0"));
    EXPECT_TRUE(black->SpriteRenderer->flipX && black->SpriteRenderer->flipY);
    EXPECT_FALSE(red->SpriteRenderer->flipX || red->SpriteRenderer->flipY);
    EXPECT_FLOAT_EQ(game.clocks[1]->transform().localScale().x, -1.0f);

    PlayMove("h2e2");
    Tap("h9");
    const Platform::Vector3 marker = game.pieceMarker->transform().position();
    const Platform::Vector3 at = black->transform().position();
    EXPECT_FLOAT_EQ(marker.x, at.x - 0.1f);
    EXPECT_FLOAT_EQ(marker.y, at.y - 0.2f);
}

TEST_F(BoardViewTest, ATouchOnTheBoardsMarginIsIgnored) {
    StartTwoHumanGame();
    Tap("h2");
    const Platform::Vector3 corner = Board().WorldPosition(Board().GetBoardPos("i0"));
    const Platform::Vector3 screen = game.camera->WorldToScreenPoint({corner.x + 0.4f, corner.y - 0.38f, 0});
    ASSERT_TRUE(Platform::Physics2D::OverlapPoint(host.Scene(), {corner.x + 0.4f, corner.y - 0.38f}))
        << "the point lies on the board's collider";
    Tap(Platform::Vector2{screen.x, screen.y});
    EXPECT_NE(Board().SelectedPiece(), nullptr) << "the selection stands";
    EXPECT_TRUE(State().allowMove);
}

}  // namespace
