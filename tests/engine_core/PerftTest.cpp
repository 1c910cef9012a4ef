#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Position.h"

namespace {

using chuhe::Position;

struct PerftCase {
    const char* fen;
    std::vector<std::uint64_t> counts;  // depth 1, 2, ...
};

// Published counts; deeper ones are in the benchmark. An unoptimised build walks only the trees
// of up to kDebugLeafLimit leaves (every depth still crosses captures, checks and mates), so the
// debug suite stays quick; an optimised build checks every count here.
const PerftCase kPerftCases[] = {
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", {44, 1920, 79666, 3290240}},
    {"r3kab2/3na4/1c2b1n2/p3p2rp/5cp2/P7P/2N1P1P2/1C2BCN2/4A4/R3KAB1R w", {43, 2188, 94054, 4663357}},
    {"3k5/4a4/4b4/9/2p3P2/9/9/4B4/4A4/2R1KN3 w", {19, 164, 3385, 27149, 603084}},
    {"r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w", {38, 1128, 43929, 1339047}},
};

// Names the case by its FEN in test output (the default prints the bytes of the vector).
void PrintTo(const PerftCase& perftCase, std::ostream* out) {
    *out << perftCase.fen;
}

#ifdef NDEBUG
constexpr std::uint64_t kDebugLeafLimit = UINT64_MAX;
#else
constexpr std::uint64_t kDebugLeafLimit = 100000;
#endif

class PerftTest : public testing::TestWithParam<PerftCase> {};

TEST_P(PerftTest, CountsMatchThePublishedFigures) {
    Position position;
    ASSERT_TRUE(position.setFen(GetParam().fen));
    const std::string fenBefore = position.fen();
    const std::uint64_t keyBefore = position.key();
    for (std::size_t depth = 1; depth <= GetParam().counts.size(); ++depth) {
        if (GetParam().counts[depth - 1] > kDebugLeafLimit) continue;
        EXPECT_EQ(position.perft(static_cast<int>(depth)), GetParam().counts[depth - 1]) << "depth " << depth;
    }
    EXPECT_EQ(position.fen(), fenBefore);
    EXPECT_EQ(position.key(), keyBefore);
    EXPECT_EQ(position.historyLength(), 1);
}

INSTANTIATE_TEST_SUITE_P(Positions, PerftTest, testing::ValuesIn(kPerftCases));

TEST(Perft, DepthZeroIsOneLeafAndDivideSumsToTheTotal) {
    Position position;
    position.setFen(chuhe::kStartFen);
    EXPECT_EQ(position.perft(0), 1u);
    chuhe::Move moves[chuhe::kMaxMoves];
    const int n = position.generateLegalMoves(moves);
    std::uint64_t sum = 0;
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(position.makeMove(moves[i]));
        sum += position.perft(2);
        position.unmakeMove();
    }
    EXPECT_EQ(sum, 79666u);
}

}  // namespace
