#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "CChess/Core/Data/PlayerType.h"

namespace {

using AppTests::GameFixture;
using CChess::Core::PlayerType;

class WholeGameTest : public GameFixture, public ::testing::WithParamInterface<int> {};

// The computer against itself through the real engine, every move checked on the views, to the end.
TEST_P(WholeGameTest, TheComputerPlaysItselfToTheEnd) {
    State().playerRedType = PlayerType::Computer;
    State().playerRedStrength = GetParam();
    State().playerBlackType = PlayerType::Computer;
    State().playerBlackStrength = GetParam();
    State().gameTimeSeconds = -1;
    StartGame();
    int moves = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!State().isGameEnd && std::chrono::steady_clock::now() < deadline) {
        const int before = game.engine->ActiveColor == CChess::Core::PieceColor::Red ? 0 : 1;
        ASSERT_TRUE(StepUntil([&] {
            return State().isGameEnd ||
                   (game.engine->ActiveColor == CChess::Core::PieceColor::Red ? 0 : 1) != before;
        })) << "no move after "
            << moves;
        ++moves;
        ASSERT_TRUE(ViewsMatchBoard()) << "after move " << moves;
    }
    ASSERT_TRUE(State().isGameEnd) << "still running after " << moves << " moves";
    EXPECT_TRUE(trigger->Ended());
    EXPECT_GT(moves, 4);
    EXPECT_FALSE(game.gameManager->IsTurnLoopRunning());
}

INSTANTIATE_TEST_SUITE_P(Levels, WholeGameTest, ::testing::Values(1, 2, 3));

}  // namespace
