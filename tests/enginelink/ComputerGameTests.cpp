#include <gtest/gtest.h>

#include <string>

#include "ComputerGame.h"

namespace EngineLinkTests {
namespace {

using CChess::Core::PieceColor;
using End = ComputerGameOutcome::End;

// Ten games of computer against computer, one per test case so that they run side by side: every best move
// accepted by the rules core, the engine's mate flag agreeing with the rules core, no hang. Depth-1 games
// run to their end; the one-second games are cut short, since each timed search takes up to a second.

class ComputerGameTest : public ::testing::TestWithParam<int> {};

TEST_P(ComputerGameTest, EveryMoveIsAcceptedAndTheGameEnds) {
    const int game = GetParam();
    const bool timed = game >= 6;
    ComputerGameSettings settings;
    settings.red = ComputerSide{1, 0};
    settings.black = timed ? ComputerSide{0, 1} : ComputerSide{1, 0};
    settings.maxPlies = timed ? 16 : 400;
    settings.startColor = game % 2 == 0 ? PieceColor::Red : PieceColor::Black;
    settings.timeout = std::chrono::seconds(240);

    const auto outcome = PlayComputerGame(settings);
    EXPECT_NE(outcome.end, End::Failure) << outcome.detail;
    EXPECT_GT(outcome.plies, 0);
    if (outcome.end == End::Unfinished) {
        EXPECT_EQ(outcome.plies, settings.maxPlies);
    }
}

INSTANTIATE_TEST_SUITE_P(TenGames, ComputerGameTest, ::testing::Range(0, 10),
                         [](const auto& info) { return "Game" + std::to_string(info.param); });

}  // namespace
}  // namespace EngineLinkTests
