#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Book.h"
#include "EngineFixture.h"

namespace chuhe::ucci {
namespace {

class BookTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        path = ::testing::TempDir() + "chuhe-book-test-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bk";
    }
    void TearDown() override { std::remove(path.c_str()); }

    static Position start() {
        Position position;
        position.setFen(kStartFen);
        return position;
    }
    static BookRecord record(const Position& position, const char* move, int weight) {
        return {Book::keyOf(position), decodeMove(move), static_cast<std::uint16_t>(weight)};
    }

    std::string path;
};

TEST_F(BookTest, WrittenMovesAreFoundForTheirPositionOnly) {
    Position afterCannon = start();
    afterCannon.makeMove(decodeMove("h2e2"));
    ASSERT_TRUE(Book::write(path, {record(afterCannon, "h9g7", 3), record(start(), "h2e2", 5),
                                   record(start(), "b0c2", 2), record(afterCannon, "b9c7", 0)}));
    const std::vector<BookMove> moves = Book::lookup(path, start());
    ASSERT_EQ(moves.size(), 2u);
    int total = 0;
    for (const BookMove& m : moves)
        total += m.weight;
    EXPECT_EQ(total, 7);
    // A weight of 0 is no move.
    const std::vector<BookMove> replies = Book::lookup(path, afterCannon);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].move, decodeMove("h9g7"));
    Position other;
    other.setFen("4k4/9/9/9/9/9/9/9/9/3K5 w");
    EXPECT_TRUE(Book::lookup(path, other).empty());
}

TEST_F(BookTest, TheMirrorImageOfAFiledPositionIsFoundToo) {
    Position left = start();
    left.makeMove(decodeMove("b2e2"));
    ASSERT_TRUE(Book::write(path, {record(left, "b9c7", 1)}));
    Position right = start();
    right.makeMove(decodeMove("h2e2"));
    const std::vector<BookMove> moves = Book::lookup(path, right);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].move, decodeMove("h9g7"));
}

TEST_F(BookTest, MissingDamagedOrIllegalEntriesGiveNoMoves) {
    EXPECT_TRUE(Book::lookup(path, start()).empty());
    EXPECT_TRUE(Book::lookup("", start()).empty());
    {
        std::ofstream junk(path, std::ios::binary);
        junk << "not a book at all, just some text that is long enough";
    }
    EXPECT_TRUE(Book::lookup(path, start()).empty());
    // A move that is not legal in the position is never offered.
    ASSERT_TRUE(Book::write(path, {record(start(), "h2h8", 9)}));
    EXPECT_TRUE(Book::lookup(path, start()).empty());
    // A header that claims more records than the file holds reads only those there.
    ASSERT_TRUE(Book::write(path, {record(start(), "h2e2", 1)}));
    {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(8);
        const char huge[8] = {'\xff', '\xff', '\xff', '\xff', '\xff', '\xff', '\xff', '\x7f'};
        file.write(huge, 8);
    }
    EXPECT_EQ(Book::lookup(path, start()).size(), 1u);
}

TEST_F(BookTest, GoTakesABookMoveWhenTheBookIsOn) {
    ASSERT_TRUE(Book::write(path, {record(start(), "h2e2", 1), record(start(), "b2e2", 1)}));
    send("setoption bookfiles " + path);
    send("setoption usebook on");
    send("position startpos");
    int cannons = 0;
    for (int i = 0; i < 20; ++i) {
        const Replies r = send("go depth 1");
        ASSERT_EQ(r.size(), 1u);
        ASSERT_TRUE(r[0] == "bestmove_book h2e2" || r[0] == "bestmove_book b2e2") << r[0];
        cannons += r[0] == "bestmove_book h2e2";
    }
    // Both moves come up: the choice goes through the random generator.
    EXPECT_GT(cannons, 0);
    EXPECT_LT(cannons, 20);
    // With depth 0 a book move is still given; with the book off, nothing.
    EXPECT_EQ(send("go depth 0").size(), 1u);
    send("setoption usebook off");
    EXPECT_EQ(send("go depth 0"), Replies{});
    // A banned book move is not played.
    send("setoption usebook on");
    send("position startpos");
    send("banmoves h2e2 b2e2");
    const Replies searched = send("go depth 1");
    ASSERT_EQ(searched.size(), 1u);
    EXPECT_EQ(searched[0].rfind("bestmove_nobook ", 0), 0u);
}

}  // namespace
}  // namespace chuhe::ucci
