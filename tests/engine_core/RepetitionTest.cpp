#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <string>

#include "Position.h"

namespace {

using chuhe::decodeMove;
using chuhe::Position;

// Each case is a four-half-move cycle that brings the position back; it is played three times,
// so the final position occurs for the fourth time. The check flags confirm the construction.
struct RepetitionCase {
    const char* name;
    const char* fen;
    const char* cycle[4];
    bool checks[4];
    int verdict;
};

// The case's name in test output rather than its bytes.
void PrintTo(const RepetitionCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

const RepetitionCase kRepetitionCases[] = {
    // The Red Rook checks from e5 and d5 in turn while the General steps between e9 and d9.
    {"PerpetualCheckByOneSide",
     "4k4/9/9/9/4R4/9/9/9/9/5K3 b",
     {"e9d9", "e5d5", "d9e9", "d5e5"},
     {false, true, false, true},
     chuhe::kRepOpponentOffends},
    // Each move answers a check and gives one: the Black Rook unmasks its Cannon on the f file,
    // the Red Cannon steps in and unmasks the Red Rook on the d file, and back.
    {"MutualPerpetualCheck",
     "9/3k5/9/9/5c3/9/3r5/3C5/3R1K3/9 b",
     {"d3f3", "d2f2", "f3d3", "f2d2"},
     {true, true, true, true},
     chuhe::kRepDraw},
    // The Red Rook follows the lone Black Horse between c6 and a5.
    {"PerpetualChaseOfAnUnprotectedPiece",
     "5k3/9/9/2n6/9/9/9/9/2R6/4K4 b",
     {"c6a5", "c1a1", "a5c6", "a1c1"},
     {false, false, false, false},
     chuhe::kRepOpponentOffends},
    // The same chase, but the Elephant guards c5 and the Advisor guards d7.
    {"ChaseOfAProtectedPieceIsNoOffence",
     "4k4/4a4/4b4/9/2n6/9/9/9/2R6/5K3 b",
     {"c5d7", "c1d1", "d7c5", "d1c1"},
     {false, false, false, false},
     chuhe::kRepDraw},
    // As before, but the Red Cannon on e1 pins both guards: neither could take back.
    {"ProtectorsThatCannotRecaptureDoNotProtect",
     "4k4/4a4/4b4/9/2n6/9/9/9/2R1C4/5K3 b",
     {"c5d7", "c1d1", "d7c5", "d1c1"},
     {false, false, false, false},
     chuhe::kRepOpponentOffends},
    // The Red Cannon follows the Black Rook between a8 and b8 over the soldiers on a6 and b6;
    // the Rook on i8 protects it, which does not help against a Cannon.
    {"RookChasedByACannon",
     "4k4/r7r/9/pp7/9/9/C8/9/9/3K5 b",
     {"a8b8", "a3b3", "b8a8", "b3a3"},
     {false, false, false, false},
     chuhe::kRepOpponentOffends},
    // The Red Rook keeps attacking a Black Soldier from c1 and c2 while the General steps about:
    // a Soldier still on its own side is no chase target, one across the river is.
    {"ChasingASoldierOnItsOwnSideIsNoOffence",
     "4k4/9/9/2p6/9/9/9/9/2R6/3K5 w",
     {"c1c2", "e9e8", "c2c1", "e8e9"},
     {false, false, false, false},
     chuhe::kRepDraw},
    {"ChasingASoldierAcrossTheRiver",
     "4k4/9/9/9/9/2p6/9/9/2R6/3K5 w",
     {"c1c2", "e9e8", "c2c1", "e8e9"},
     {false, false, false, false},
     chuhe::kRepSideToMoveOffends},
    // Horses out and back: nobody checks or chases.
    {"IdleRepetition",
     "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
     {"b0c2", "b9c7", "c2b0", "c7b9"},
     {false, false, false, false},
     chuhe::kRepDraw},
    // The Red Rook checks from e4 and d4 in turn; each step of the Black General unmasks a Black
    // Rook on row 9 that now attacks the lone Red Rook: Black chases, but the check outranks it.
    {"CheckAgainstChase",
     "3rr4/4k4/9/9/9/4R4/9/9/9/5K3 b",
     {"e8d8", "e4d4", "d8e8", "d4e4"},
     {false, true, false, true},
     chuhe::kRepOpponentOffends},
    // The same kind of chase without checks: each step of the General unmasks a Black Rook that
    // now attacks the lone Red Horse, which hops between e4 and d2.
    {"DiscoveredChase",
     "3rr4/4k4/9/9/9/4N4/9/9/9/5K3 b",
     {"e8d8", "e4d2", "d8e8", "d2e4"},
     {false, false, false, false},
     chuhe::kRepSideToMoveOffends},
};

void playCycle(Position& position, const RepetitionCase& c) {
    for (int i = 0; i < 4; ++i) {
        const chuhe::Move move = decodeMove(c.cycle[i]);
        ASSERT_TRUE(position.isLegal(move)) << c.cycle[i] << " in " << position.fen();
        ASSERT_TRUE(position.makeMove(move)) << c.cycle[i];
        ASSERT_FALSE(position.lastMoveCaptured()) << c.cycle[i];
        ASSERT_EQ(position.lastMoveGivesCheck(), c.checks[i]) << c.cycle[i];
    }
}

class RepetitionTest : public testing::TestWithParam<RepetitionCase> {};

TEST_P(RepetitionTest, VerdictOnTheFourthOccurrence) {
    const RepetitionCase& c = GetParam();
    Position position;
    ASSERT_TRUE(position.setFen(c.fen));
    const std::uint64_t startKey = position.key();
    playCycle(position, c);
    ASSERT_EQ(position.key(), startKey) << "the cycle must bring the position back";
    playCycle(position, c);
    EXPECT_EQ(position.repetitionVerdict(3), chuhe::kRepNone) << "only two earlier occurrences";
    playCycle(position, c);
    const std::string fen = position.fen();
    const int length = position.historyLength();
    const int distance = position.distance();
    EXPECT_EQ(position.repetitionVerdict(3), c.verdict);
    EXPECT_EQ(position.fen(), fen);
    EXPECT_EQ(position.key(), startKey);
    EXPECT_EQ(position.historyLength(), length);
    EXPECT_EQ(position.distance(), distance);
    // The search asks with a recurrence count of 1; one cycle is enough for the same ruling.
    EXPECT_EQ(position.repetitionVerdict(1), c.verdict);
}

INSTANTIATE_TEST_SUITE_P(Cases, RepetitionTest, testing::ValuesIn(kRepetitionCases),
                         [](const testing::TestParamInfo<RepetitionCase>& info) {
                             return std::string(info.param.name);
                         });

const RepetitionCase& idleCase() {
    for (const RepetitionCase& c : kRepetitionCases)
        if (std::string(c.name) == "IdleRepetition") return c;
    return kRepetitionCases[0];
}

TEST(Repetition, AnIrreversiblePointForgetsEarlierOccurrences) {
    Position position;
    position.setFen(idleCase().fen);
    playCycle(position, idleCase());
    position.setIrreversiblePoint();
    playCycle(position, idleCase());
    playCycle(position, idleCase());
    EXPECT_EQ(position.repetitionVerdict(3), chuhe::kRepNone);
    EXPECT_EQ(position.repetitionVerdict(2), chuhe::kRepDraw);
}

TEST(Repetition, NotLookedForAcrossANullMove) {
    Position position;
    position.setFen(idleCase().fen);
    playCycle(position, idleCase());
    ASSERT_EQ(position.repetitionVerdict(1), chuhe::kRepDraw);
    ASSERT_TRUE(position.makeNullMove());
    ASSERT_TRUE(position.makeNullMove());
    EXPECT_EQ(position.repetitionVerdict(1), chuhe::kRepNone);
    position.unmakeNullMove();
    position.unmakeNullMove();
    EXPECT_EQ(position.repetitionVerdict(1), chuhe::kRepDraw);
}

TEST(Repetition, NotLookedForAcrossACapture) {
    // Red's Rook takes the soldier, then both sides shuffle: the position before the capture
    // cannot recur, and the one after it recurs only from there on.
    Position position;
    ASSERT_TRUE(position.setFen("3k5/9/9/9/9/9/9/9/4R3p/5K3 w"));
    ASSERT_TRUE(position.makeMove(decodeMove("e1i1")));
    const char* shuffle[] = {"d9d8", "i1h1", "d8d9", "h1i1"};
    for (int round = 0; round < 3; ++round)
        for (const char* move : shuffle)
            ASSERT_TRUE(position.makeMove(decodeMove(move))) << move;
    EXPECT_EQ(position.repetitionVerdict(3), chuhe::kRepDraw);
    EXPECT_EQ(position.repetitionVerdict(4), chuhe::kRepNone);
}

}  // namespace
