#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BookBuilder.h"

namespace chuhe {
namespace {

class BookBuilderTest : public ::testing::Test {
  protected:
    std::unique_ptr<BookBuilder> builder = std::make_unique<BookBuilder>();
};

TEST_F(BookBuilderTest, LinesFileWeightedMovesUnderTheirPosition) {
    EXPECT_EQ(builder->addLine("# comment only"), "");
    EXPECT_EQ(builder->addLine(""), "");
    EXPECT_EQ(builder->addLine("startpos : h2e2 8, b0c2"), "");
    EXPECT_EQ(builder->addLine("startpos: h2e2 2   # the same move again adds up"), "");
    EXPECT_EQ(builder->addLine("startpos moves h2e2 : h9g7 10"), "");
    EXPECT_EQ(
        builder->addLine("fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w moves h2e2 h9g7 "
                         ": h0g2 65535, h0g2 5"),
        "");
    EXPECT_EQ(builder->positionCount(), 3u);
    Position start;
    start.setFen(kStartFen);
    int h2e2 = 0;
    int b0c2 = 0;
    for (const BookRecord& record : builder->records()) {
        if (record.key != Book::keyOf(start)) continue;
        if (record.move == decodeMove("h2e2")) h2e2 = record.weight;
        if (record.move == decodeMove("b0c2")) b0c2 = record.weight;
    }
    EXPECT_EQ(h2e2, 10);
    EXPECT_EQ(b0c2, 1);
    // Weights saturate instead of wrapping.
    for (const BookRecord& record : builder->records()) {
        if (record.move == decodeMove("h0g2")) {
            EXPECT_EQ(record.weight, 65535);
        }
    }
}

TEST_F(BookBuilderTest, BadLinesAreReportedAndAddNothing) {
    const char* bad[] = {
        "startpos h2e2",                           // no colon
        "sometimes : h2e2",                        // no position
        "fen 4k4/9/9/9/9/9/9/9/9/4K4/9 w : e0d0",  // eleven ranks
        "startpos moves h2e2 h2e2 : h9g7",         // a move of the position that cannot be made
        "startpos : h2h9 1",                       // legal: the cannon jumps h7 to take the horse
        "startpos : h2e2 0",
        "startpos : h2e2 70000",
        "startpos : h2e2 3x",
        "startpos : h2e2 1 2",
        "startpos : ",
        "startpos : h2e2,, b0c2",
        "startpos : i9i8",  // Black's move with Red to move
    };
    int rejected = 0;
    for (const char* line : bad)
        rejected += !builder->addLine(line).empty();
    // h2h9 is in fact a legal capture; every other line is refused.
    EXPECT_EQ(rejected, static_cast<int>(std::size(bad)) - 1);
    EXPECT_EQ(builder->records().size(), 1u);
}

}  // namespace
}  // namespace chuhe
