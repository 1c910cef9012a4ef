#include <gtest/gtest.h>

#include <string>

#include "Position.h"

namespace {

using chuhe::decodeMove;
using chuhe::kNoMove;
using chuhe::squareAt;

TEST(MoveText, DecodesFourCharacterTexts) {
    const chuhe::Move move = decodeMove("h2e2");
    EXPECT_EQ(chuhe::moveFrom(move), squareAt(7, 2));
    EXPECT_EQ(chuhe::moveTo(move), squareAt(4, 2));
    EXPECT_EQ(chuhe::moveText(move), "h2e2");
    EXPECT_EQ(chuhe::moveText(decodeMove("a0i9")), "a0i9");
    EXPECT_EQ(chuhe::moveText(decodeMove("i9a0")), "i9a0");
}

TEST(MoveText, AnythingElseIsNoMove) {
    for (const char* text :
         {"", "h2e", "h2e2x", "H2e2", "h2E2", "j2e2", "h2e:", "a/a0", " h2e", "h2 e2", "0000"})
        EXPECT_EQ(decodeMove(text), kNoMove) << '"' << text << '"';
}

TEST(MoveText, NoMoveIsWrittenAsZeros) {
    EXPECT_EQ(chuhe::moveText(kNoMove), "0000");
    char text[5];
    chuhe::writeMoveText(decodeMove("b0c2"), text);
    EXPECT_EQ(std::string(text), "b0c2");
}

TEST(Squares, ColumnsAndRowsRoundTrip) {
    for (int row = 0; row <= 9; ++row)
        for (int column = 0; column <= 8; ++column) {
            const int square = squareAt(column, row);
            EXPECT_TRUE(chuhe::isOnBoard(square));
            EXPECT_EQ(chuhe::squareColumn(square), column);
            EXPECT_EQ(chuhe::squareRow(square), row);
        }
    EXPECT_FALSE(chuhe::isOnBoard(squareAt(9, 0)));
    EXPECT_FALSE(chuhe::isOnBoard(squareAt(0, 10)));
    EXPECT_FALSE(chuhe::isOnBoard(squareAt(-1, 0)));
    EXPECT_FALSE(chuhe::isOnBoard(0));
}

}  // namespace
