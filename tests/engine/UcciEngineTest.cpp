#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"

namespace chuhe::ucci {
namespace {

using UcciEngineTest = EngineFixture;

TEST_F(UcciEngineTest, FixedRepliesAndSilentCommands) {
    EXPECT_EQ(send("isready"), Replies{"readyok"});
    EXPECT_EQ(send("isreadyX"), Replies{"readyok"});
    EXPECT_EQ(send("stop"), Replies{"nobestmove"});
    EXPECT_EQ(send("go"), Replies{});
    EXPECT_EQ(send("position xyz"), Replies{});
    EXPECT_EQ(send("setoption batch on"), Replies{});
    EXPECT_EQ(send("banmoves h2e2"), Replies{});
    EXPECT_EQ(send("quit"), Replies{});
    EXPECT_EQ(send("hello"), Replies{});
}

TEST_F(UcciEngineTest, LifecycleReplies) {
    replies().clear();
    engine->engineInfo();
    engine->newGame("", false, false);
    engine->stop();
    engine->start();
    ASSERT_EQ(replies().size(), 4u);
    EXPECT_EQ(replies()[0], "Chuhe version 1.0, (C) 2026 the Chuhe developers, all rights reserved");
    EXPECT_EQ(replies()[1], "newgameok");
    EXPECT_EQ(replies()[2], "stopok");
    EXPECT_EQ(replies()[3], "startok");
}

struct StatusCase {
    const char* command;
    const char* reply;
};

TEST_F(UcciEngineTest, StatusOfTheLastMoveOfEachPositionCommand) {
    const StatusCase cases[] = {
        {"position startpos", "status 0"},
        {"position startpos moves h2e2 h9g7", "status 0"},
        {"position fen rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w moves h2e2", "status 0"},
        // The last move decides, whatever happened before it.
        {"position startpos moves h2e2 h9h5", "status 256"},
        {"position startpos moves a0a4 h2e2", "status 0"},
        // Blocked rook, own piece on the target, a move of the side not to move.
        {"position startpos moves a0a4", "status 256"},
        {"position startpos moves a0b0", "status 256"},
        {"position startpos moves h9g7", "status 256"},
        // Two blanks end the list after h2e2.
        {"position startpos moves h2e2  h9g7", "status 0"},
        // The cannon takes the horse: a capture that gives no check.
        {"position startpos moves h2h9", "status 1"},
        // A rook check, and a rook capture that gives check.
        {"position fen 4k4/9/9/9/9/9/9/9/R8/3K5 w moves a1e1", "status 2"},
        {"position fen 4k4/9/9/9/9/9/9/9/R3p4/3K5 w moves a1e1", "status 3"},
        // The rook mates on the back rank.
        {"position fen 4k4/R8/1R7/9/9/9/9/9/9/3K5 w moves b7b9", "status 6"},
        // Advisor takes the last attacking piece: capture and a drawn board.
        {"position fen 4k4/9/9/9/9/9/9/9/4p4/3AK4 w moves d0e1", "status 65"},
        // Moving the General into the rook's file leaves it in check.
        {"position fen 3k5/9/9/9/9/9/9/9/9/4K1r2 w moves e0f0", "status 128"},
        // Fourth occurrence reached by a check; the mover checked all along: 2 + 8 + 32.
        {"position fen 4k4/R8/9/9/9/9/9/9/9/3K5 w moves a8a9 e9e8 a9a8 e8e9 a8a9 e9e8 a9a8 e8e9 a8a9 e9e8 "
         "a9a8 e8e9 a8a9",
         "status 42"},
        // The same stretch answered by the checked side's move: the opponent offended, 8 + 16.
        {"position fen 4k4/R8/9/9/9/9/9/9/9/3K5 w moves a8a9 e9e8 a9a8 e8e9 a8a9 e9e8 a9a8 e8e9 a8a9 e9e8 "
         "a9a8 e8e9 a8a9 e9e8",
         "status 24"},
        // Both sides shuffle without checks: a plain repetition draw.
        {"position startpos moves h0g2 h9g7 g2h0 g7h9 h0g2 h9g7 g2h0 g7h9 h0g2 h9g7 g2h0 g7h9", "status 8"},
    };
    for (const StatusCase& c : cases)
        EXPECT_EQ(send(c.command), Replies{c.reply}) << c.command;
}

TEST_F(UcciEngineTest, CaptureStartsTheHistoryAfresh) {
    // A capture inside the shuffling means fewer than four occurrences since it.
    EXPECT_EQ(
        send("position startpos moves h2h9 i9h9 h0g2 h9i9 g2h0 i9h9 h0g2 h9i9 g2h0 i9h9 h0g2 h9i9 g2h0"),
        Replies{"status 0"});
    EXPECT_EQ(engine->position().historyLength(), 12);
}

TEST_F(UcciEngineTest, HistoryFullRejectsTheMoveAndIsADraw) {
    std::string moves;
    const char* cycle[] = {"h0g2", "h9g7", "g2h0", "g7h9"};
    for (int i = 0; i < 1023; ++i)
        moves += std::string(" ") + cycle[i % 4];
    // 1 + 1023 entries: the history is full, which is a draw ...
    const Replies full = send("position startpos moves" + moves);
    ASSERT_EQ(full.size(), 1u);
    EXPECT_TRUE(std::stoi(full[0].substr(7)) & kMoveDraw) << full[0];
    // ... and the 1024th move cannot be made.
    EXPECT_EQ(send("position startpos moves" + moves + " " + cycle[3]), Replies{"status 128"});
}

TEST_F(UcciEngineTest, NewGameSetsTheSwitchesAndSideToMove) {
    engine->newGame("3k5/9/9/9/9/9/9/9/9/4K4 b", true, false);
    EXPECT_EQ(engine->position().sideToMove(), kBlack);
    const SearchLimits& limits = engine->limits();
    EXPECT_EQ(limits.randomMask, 31);
    EXPECT_FALSE(limits.useHash || limits.useBook || limits.pruning || limits.knowledge);
    EXPECT_FALSE(limits.batch);
    EXPECT_EQ(limits.pollMask, 4095);

    engine->newGame(nullptr, false, true);
    EXPECT_EQ(engine->position().fen(), kStartFen);
    EXPECT_EQ(limits.randomMask, 0);
    EXPECT_TRUE(limits.useHash && limits.useBook && limits.pruning && limits.knowledge);
}

TEST_F(UcciEngineTest, OptionsChangeTheirSettings) {
    const SearchLimits& limits = engine->limits();
    send("setoption randomness huge");
    EXPECT_EQ(limits.randomMask, 31);
    send("setoption randomness small");
    EXPECT_EQ(limits.randomMask, 3);
    send("setoption idle large");
    EXPECT_TRUE(limits.idle);
    EXPECT_EQ(limits.pollMask, 63);
    send("setoption idle none");
    EXPECT_FALSE(limits.idle);
    EXPECT_EQ(limits.pollMask, 4095);
    send("setoption pruning medium");
    send("setoption knowledge none");
    EXPECT_TRUE(limits.pruning);
    EXPECT_FALSE(limits.knowledge);
    send("setoption ponder on");
    send("setoption promotion true");
    EXPECT_TRUE(engine->ponderTime());
    EXPECT_TRUE(engine->promotion());
    send("setoption bookfiles /tmp/a.bk");
    EXPECT_EQ(limits.bookPath, "/tmp/a.bk");
    send("setoption bookfiles a.bk");
    EXPECT_EQ(limits.bookPath.substr(limits.bookPath.size() - 5), "/a.bk");
    EXPECT_EQ(limits.bookPath.front(), '/');
    // Unrecognised or inert options leave everything as it was.
    const SearchLimits before = limits;
    send("setoption newgame");
    send("setoption threads 4");
    send("setoption style risky");
    send("setoption colour red");
    EXPECT_EQ(limits.randomMask, before.randomMask);
    EXPECT_EQ(limits.pruning, before.pruning);
    EXPECT_EQ(limits.bookPath, before.bookPath);
}

TEST_F(UcciEngineTest, HashSizeIsAPowerOfTwoWithAFloor) {
    const struct {
        const char* line;
        std::size_t bytes;
    } cases[] = {
        {"setoption hashsize 48", 32u << 20}, {"setoption hashsize 1", 16u << 20},
        {"setoption hashsize 0", 16u << 20},  {"setoption hashsize 64", 64u << 20},
        {"setoption hashsize 17", 16u << 20},
    };
    for (const auto& c : cases) {
        send(c.line);
        EXPECT_EQ(engine->hashTable().sizeInBytes(), c.bytes) << c.line;
        EXPECT_EQ(engine->hashTable().indexMask(), c.bytes / 16 - 1) << c.line;
    }
    engine->stop();
    EXPECT_TRUE(engine->hashTable().empty());
}

TEST_F(UcciEngineTest, TimedGoFieldsFollowTheClock) {
    send("position startpos");
    send("go time 1 movestogo 1");
    EXPECT_EQ(engine->limits().goMode, GoMode::kTime);
    EXPECT_EQ(engine->limits().properTime, 1);
    send("setoption ponder on");
    send("go time 8 increment 2");
    // 8 / 20 + 2 = 2, lengthened by a quarter (0); maximum 8 / 2 = 4.
    EXPECT_EQ(engine->limits().properTime, 2);
    EXPECT_EQ(engine->limits().maxTime, 4);
}

TEST_F(UcciEngineTest, GoRepliesWithASearchedMoveOrNothing) {
    send("position startpos");
    const Replies found = send("go depth 2");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind("bestmove_nobook ", 0), 0u) << found[0];
    EXPECT_EQ(found[0].size(), 20u);
    // Depth 0 without a book move gives nothing; so does the depth of an unreadable number.
    EXPECT_EQ(send("go depth 0"), Replies{});
    EXPECT_EQ(send("go depth x"), Replies{});
}

TEST_F(UcciEngineTest, GoInAnEndedGameRepliesNothing) {
    const char* ended[] = {
        // No attacking piece left.
        "position fen 4k4/9/9/9/9/9/9/9/4p4/3AK4 w moves d0e1",
        // Fourth occurrence of a position.
        "position startpos moves h0g2 h9g7 g2h0 g7h9 h0g2 h9g7 g2h0 g7h9 h0g2 h9g7 g2h0 g7h9",
        // Checkmated.
        "position fen 4k4/R8/1R7/9/9/9/9/9/9/3K5 w moves b7b9",
    };
    for (const char* position : ended) {
        send(position);
        EXPECT_EQ(send("go depth 3"), Replies{}) << position;
    }
}

TEST_F(UcciEngineTest, PromotionLiftsTheMaterialDraw) {
    send("setoption promotion on");
    EXPECT_EQ(send("position fen 4k4/9/9/9/9/9/9/9/4p4/3AK4 w moves d0e1"), Replies{"status 1"});
    EXPECT_EQ(send("go depth 1").size(), 1u);
}

TEST_F(UcciEngineTest, BanMovesBarRootMovesUntilTheNextPosition) {
    // Black is in check with only two legal moves, e9d9 and e9f9: ban one, then both.
    send("position fen 4k4/9/9/9/9/9/9/9/4R4/4K4 b");
    send("banmoves e9f9");
    EXPECT_EQ(send("go depth 2"), Replies{"bestmove_nobook e9d9"});
    send("banmoves e9f9 e9d9");
    EXPECT_EQ(send("go depth 2"), Replies{});
    // A position command clears the ban list.
    send("position fen 4k4/9/9/9/9/9/9/9/4R4/4K4 b");
    EXPECT_EQ(engine->limits().banCount, 0);
    EXPECT_EQ(send("go depth 2").size(), 1u);
}

TEST_F(UcciEngineTest, SearchLeavesThePositionAsItWas) {
    send("position startpos moves h2e2 h9g7 h0g2 i9h9");
    const std::string fen = engine->position().fen();
    const std::uint64_t key = engine->position().key();
    const int length = engine->position().historyLength();
    send("setoption usehash on");
    send("setoption pruning large");
    send("setoption knowledge large");
    send("go depth 4");
    EXPECT_EQ(engine->position().fen(), fen);
    EXPECT_EQ(engine->position().key(), key);
    EXPECT_EQ(engine->position().historyLength(), length);
}

TEST_F(UcciEngineTest, ForcedMateIsFoundWithAWinningScore) {
    send("position fen 4k4/R8/1R7/9/9/9/9/9/9/3K5 w");
    EXPECT_EQ(send("go depth 5"), Replies{"bestmove_nobook b7b9"});
    EXPECT_GT(engine->lastSearch().score, Search::kWin);
    // The search ends at the depth that found the mate.
    EXPECT_EQ(engine->lastSearch().depth, 1);
}

TEST_F(UcciEngineTest, NodeLimitedSearchIsRepeatable) {
    send("setoption usehash on");
    send("setoption pruning large");
    send("setoption knowledge large");
    send("position startpos moves h2e2 h9g7");
    const Replies first = send("go nodes 20000");
    const std::int64_t nodes = engine->lastSearch().nodes;
    // Searches keep the table for the next move; after a new game the search is the same again.
    send("setoption newgame");
    const Replies second = send("go nodes 20000");
    EXPECT_EQ(first, second);
    EXPECT_EQ(engine->lastSearch().nodes, nodes);
    // The limit is honoured within its four-fold allowance during a depth.
    EXPECT_LE(nodes, 4 * 20000 + 4096);
    // Without the new game the second search starts from what the first one stored.
    send("go nodes 20000");
    EXPECT_NE(engine->lastSearch().nodes, nodes);
}

}  // namespace
}  // namespace chuhe::ucci

namespace chuhe::ucci {
namespace {

struct FenCase {
    const char* fen;
    const char* fault;  // "" for a FEN the engine takes
};

// Every fault a FEN can have that would leave the engine a board it cannot search, and FENs of
// the forms it takes beside the game's own.
const FenCase kFenCases[] = {
    {"", "no placement"},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9 w", "9 ranks, not 10"},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR/9 w", "11 ranks, not 10"},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABN w", "rank 0 has 8 points, not 9"},
    {"rnbakabnrr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", "rank 9 has 10 points, not 9"},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNX w", "unknown letter 'X'"},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/09/P1P1P1P1P/1C5C1/9/RNBAKABNR w", "unknown letter '0'"},
    {"4k4/9/9/9/9/9/9/9/9/9 w", "Red has no General"},
    {"9/9/9/9/9/9/9/9/9/4K4 b", "Black has no General"},
    {"3k5/9/9/9/9/9/9/9/4K4/3K5 w", "Red has 2 Generals"},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/4P4/P1P1P1P1P/1C5C1/9/RNBAKABNR w", "Red has 17 pieces, at most 16"},
    {"3k5/9/9/9/9/9/9/9/9/K8 w", "Red's General is outside its palace"},
    {"9/9/9/9/4k4/9/9/9/9/3K5 w", "Black's General is outside its palace"},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR", "no side to move"},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR ", "no side to move"},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR x", "the side to move is 'x', not w or b"},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR wb",
     "the side to move is 'wb', not w or b"},
    // The side not to move in check, by a Rook and by the facing Generals.
    {"3k5/9/9/9/9/9/9/9/9/3R1K3 w", "Black is in check with Red to move"},
    {"4k4/9/9/9/9/9/9/9/9/4K4 b", "Red is in check with Black to move"},
    // Taken: r for Red, the further fields of other programs, H and E for Horse and Elephant.
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r", ""},
    {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1", ""},
    {"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR b", ""},
    {"3k5/9/9/9/9/9/9/9/9/4K4 b", ""},
};

TEST_F(UcciEngineTest, AnInvalidFenIsRefusedWithItsFaultAndThePositionStays) {
    for (const FenCase& c : kFenCases) {
        send("position startpos moves h2e2");
        const std::string before = engine->position().fen();
        const Replies replies = send(std::string("position fen ") + c.fen);
        if (*c.fault == '\0') {
            EXPECT_EQ(replies, Replies{"status 0"}) << c.fen;
            continue;
        }
        EXPECT_EQ(replies, Replies{std::string("info string invalid FEN: ") + c.fault}) << c.fen;
        EXPECT_EQ(engine->position().fen(), before) << c.fen;
        EXPECT_EQ(engine->position().historyLength(), 2) << c.fen;
    }
    // The side letter r is Red's, and H and E are read as Horse and Elephant.
    send("position fen rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR r");
    EXPECT_EQ(engine->position().fen(), kStartFen);
}

// A refused FEN is never searched: the search that follows is of the position before it, and a
// refused start of a game keeps the last position too (the game is still confirmed).
TEST_F(UcciEngineTest, ARefusedFenLeavesTheLastPositionToSearch) {
    send("position fen 4k4/R8/1R7/9/9/9/9/9/9/3K5 w");
    send("position fen 4k4/R8/1R7/9/9/9/9/9/9/9 w");
    EXPECT_EQ(send("go depth 3"), Replies{"bestmove_nobook b7b9"});
    replies().clear();
    engine->newGame("4k4/9/9/9/9/9/9/9/9/9 w", false, false);
    EXPECT_EQ(replies(), (Replies{"info string invalid FEN: Red has no General", "newgameok"}));
    EXPECT_EQ(engine->position().fen(), "4k4/R8/1R7/9/9/9/9/9/9/3K5 w");
}

TEST_F(UcciEngineTest, AProbeOfAnInvalidFenWritesItsFault) {
    char buffer[1024] = {};
    std::FILE* out = fmemopen(buffer, sizeof buffer, "w");
    ASSERT_NE(out, nullptr);
    engine->setOutput(out);
    EXPECT_EQ(send("probe fen 9/9/9/9/9/9/9/9/9/4K4 w"), Replies{});
    std::fclose(out);
    engine->setOutput(nullptr);
    EXPECT_EQ(std::string(buffer), "info string invalid FEN: Black has no General\n");
}

}  // namespace
}  // namespace chuhe::ucci
