#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CChess/Core/Utils/EngineConstants.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Core/Utils/UCCICommands.h"

namespace CChess::Core {
namespace {

TEST(UCCICommands, MovesAreJoinedWithSingleSpaces) {
    EXPECT_EQ(UCCICommands::ToMovesString({}), "");
    EXPECT_EQ(UCCICommands::ToMovesString({"h2e2"}), "h2e2");
    EXPECT_EQ(UCCICommands::ToMovesString({"h2e2", "h9g7", "b0c2"}), "h2e2 h9g7 b0c2");
}

TEST(UCCICommands, PositionCommandCarriesTheGameFenAndTheMoves) {
    const std::string fen = FENUtils::GameFEN(FENUtils::DEFAULT_START_POS_FEN, PieceColor::Red, 0, 1);
    EXPECT_EQ(UCCICommands::position(fen, UCCICommands::ToMovesString({"h2e2", "h9g7"})),
              "position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w moves h2e2 h9g7");
    EXPECT_EQ(UCCICommands::position("4k4/9/9/9/9/9/9/9/9/4K4 b", ""),
              "position fen 4k4/9/9/9/9/9/9/9/9/4K4 b moves ");
}

TEST(UCCICommands, GoCommandsWriteTheirNumbers) {
    EXPECT_EQ(UCCICommands::goDepth(3), "go depth 3");
    EXPECT_EQ(UCCICommands::goDepth(-1), "go depth -1");
    EXPECT_EQ(UCCICommands::goTimeSecs(2), "go time 2000");
    EXPECT_EQ(UCCICommands::goTimeSecs(0), "go time 0");
    EXPECT_EQ(UCCICommands::go(120000, 90000), "go wtime 120000 btime 90000");
}

TEST(UCCICommands, GoTimeSaturatesInsteadOfWrappingRound) {
    EXPECT_EQ(UCCICommands::goTimeSecs(2147483), "go time 2147483000");
    EXPECT_EQ(UCCICommands::goTimeSecs(2147484), "go time 2147483647");
    EXPECT_EQ(UCCICommands::goTimeSecs(-2147484), "go time -2147483648");
}

TEST(UCCICommands, MoveTimeIsWrittenAsTheShortestFloatText) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {1.5f, "go movetime 1500"},   {2.0f, "go movetime 2000"}, {0.0f, "go movetime 0"},
        {0.0015f, "go movetime 1.5"}, {0.1f, "go movetime 100"},  {-1.0f, "go movetime -1000"},
        {1e7f, "go movetime 1e+10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UCCICommands::go(c.seconds), c.text) << c.seconds;
    }
}

TEST(UCCICommands, FeedbackKeywords) {
    EXPECT_EQ(UCCICommands::FEEDBACK_STARTOK, "startok");
    EXPECT_EQ(UCCICommands::FEEDBACK_READYOK, "readyok");
    EXPECT_EQ(UCCICommands::FEEDBACK_NEWGAMEOK, "newgameok");
    EXPECT_EQ(UCCICommands::FEEDBACK_BESTMOVE_NO_BOOK, "bestmove_nobook");
    EXPECT_EQ(UCCICommands::FEEDBACK_BESTMOVE_USE_BOOK, "bestmove_book");
    EXPECT_EQ(UCCICommands::FEEDBACK_MOVE_STATUS, "status");
    EXPECT_EQ(UCCICommands::FEEDBACK_STOPOK, "stopok");
}

TEST(EngineConstants, FlagsCombineIntoTheReportedStatuses) {
    // Statuses the engine reports, built from the flags the driver tests.
    EXPECT_EQ(EngineConstants::MOVE_CAPTURE + EngineConstants::MOVE_DRAW, 65);
    EXPECT_EQ(
        EngineConstants::MOVE_CHECK + EngineConstants::MOVE_PERPETUAL + EngineConstants::MOVE_PERPETUAL_LOSS,
        42);
    EXPECT_EQ(EngineConstants::MOVE_PERPETUAL + EngineConstants::MOVE_PERPETUAL_WIN, 24);
    EXPECT_EQ(EngineConstants::MOVE_NORMAL, 0);
    EXPECT_EQ(EngineConstants::MOVE_MATE, 4);
    EXPECT_EQ(EngineConstants::MOVE_INCHECK, 128);
    EXPECT_EQ(EngineConstants::MOVE_ILLEGAL, 256);
}

}  // namespace
}  // namespace CChess::Core
