#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChuheEntryPoints.h"

namespace {

std::vector<std::string>& replies() {
    static std::vector<std::string> collected;
    return collected;
}

void collect(const char* text) {
    replies().emplace_back(text);
}

// The process-wide engine through its C entry points, as the game calls it.
TEST(EntryPointsTest, AGameThroughTheSixEntryPoints) {
    registerHostCallback(&collect);
    engineInfo();
    startEngine();
    newGame(nullptr, true, false);
    ucciCommand("setoption batch on");
    ucciCommand("isready");
    ucciCommand("position startpos moves h2e2 h9g7");
    ucciCommand("go depth 3");
    stopEngine();
    const std::vector<std::string>& r = replies();
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0].rfind("Chuhe version ", 0), 0u);
    EXPECT_EQ(r[1], "startok");
    EXPECT_EQ(r[2], "newgameok");
    EXPECT_EQ(r[3], "readyok");
    EXPECT_EQ(r[4], "status 0");
    EXPECT_EQ(r[5].rfind("bestmove_nobook ", 0), 0u) << r[5];
    EXPECT_EQ(r[6], "stopok");
}

TEST(EntryPointsTest, ANewGameKeepsTheTableAndAnEmptyFenIsTheStart) {
    registerHostCallback(&collect);
    startEngine();
    newGame("", false, false);
    replies().clear();
    ucciCommand("position startpos");
    ucciCommand("setoption batch on");
    ucciCommand("go depth 1");
    ASSERT_EQ(replies().size(), 2u);
    EXPECT_EQ(replies()[0], "status 0");
    stopEngine();
}

}  // namespace

namespace {

// The game's path refuses what the console refuses: a FEN without a Black General gets its reason
// and no status, and the search that follows is of the last position.
TEST(EntryPointsTest, AnInvalidFenIsRefusedAndNeverSearched) {
    registerHostCallback(&collect);
    startEngine();
    newGame("4k4/R8/1R7/9/9/9/9/9/9/3K5 w", false, false);
    ucciCommand("setoption batch on");
    replies().clear();
    ucciCommand("position fen 9/R8/1R7/9/9/9/9/9/9/3K5 w moves b7b9");
    ucciCommand("go depth 2");
    EXPECT_EQ(replies(), (std::vector<std::string>{"info string invalid FEN: Black has no General",
                                                   "bestmove_nobook b7b9"}));
    stopEngine();
}

}  // namespace
