#include <gtest/gtest.h>

#include "UciCommand.h"

namespace chuhe::ucci {
namespace {

struct UciCase {
    const char* line;
    int side;
    UciKind kind;
    const char* engineLine;
    bool infinite;
    bool ponder;
};

// UCI lines and the engine's lines they become. Clocks lose min(a tenth, 100 ms) to the GUI's
// line; without moves to go the clock is split as the increment form splits it.
const UciCase kCases[] = {
    {"uci", 0, UciKind::kUci, "", false, false},
    {"  isready ", 0, UciKind::kIsReady, "", false, false},
    {"ucinewgame", 0, UciKind::kNewGame, "setoption newgame", false, false},
    {"position startpos moves h2e2 h9g7", 0, UciKind::kPosition, "position startpos moves h2e2 h9g7", false,
     false},
    {"position fen 4k4/9/9/9/9/9/9/9/9/3K5 w - - 0 1", 0, UciKind::kPosition,
     "position fen 4k4/9/9/9/9/9/9/9/9/3K5 w - - 0 1", false, false},
    {"go depth 5", 0, UciKind::kGo, "go depth 5", false, false},
    {"go depth -3", 0, UciKind::kGo, "go depth 0", false, false},
    {"go", 0, UciKind::kGo, "go depth 0", false, false},
    {"go nodes 20000", 1, UciKind::kGo, "go nodes 20000", false, false},
    {"go movetime 1500", 0, UciKind::kGo, "go time 1500", false, false},
    {"go infinite", 0, UciKind::kGo, "go depth 32", true, false},
    {"go wtime 60000 btime 30000 winc 500 binc 250", 0, UciKind::kGo, "go time 59900 increment 500", false,
     false},
    {"go wtime 60000 btime 30000 winc 500 binc 250", 1, UciKind::kGo, "go time 29900 increment 250", false,
     false},
    {"go btime 500 wtime 90000", 1, UciKind::kGo, "go time 450 increment 0", false, false},
    {"go wtime 9000 btime 9000 movestogo 12", 0, UciKind::kGo, "go time 8900 movestogo 12", false, false},
    {"GO WTIME 9000 BTIME 9000 MOVESTOGO 0", 0, UciKind::kGo, "go time 8900 movestogo 1", false, false},
    // Only the other side's clock: no limit of its own.
    {"go wtime 9000", 1, UciKind::kGo, "go depth 0", false, false},
    {"go ponder wtime 60000 btime 60000", 1, UciKind::kGo, "go ponder time 59900 increment 0", false, true},
    {"go ponder", 0, UciKind::kGo, "go ponder depth 32", true, true},
    {"go searchmoves h2e2 b2e2 depth 4", 0, UciKind::kGo, "go depth 4", false, false},
    {"go infinite depth 3", 0, UciKind::kGo, "go depth 32", true, false},
    {"setoption name Hash value 64", 0, UciKind::kSetOption, "setoption hashsize 64", false, false},
    {"setoption name Clear Hash", 0, UciKind::kSetOption, "setoption newgame", false, false},
    {"setoption name OwnBook value false", 0, UciKind::kSetOption, "setoption usebook false", false, false},
    {"setoption name Threads value 4", 0, UciKind::kSetOption, "setoption threads 4", false, false},
    {"setoption name BookFiles value /tmp/My Book.bk", 0, UciKind::kSetOption,
     "setoption bookfiles /tmp/My Book.bk", false, false},
    {"setoption name Randomness value Tiny", 0, UciKind::kSetOption, "setoption randomness Tiny", false,
     false},
    {"setoption name", 0, UciKind::kIgnored, "", false, false},
    {"setoption value 3", 0, UciKind::kIgnored, "", false, false},
    {"setoption name  value 3", 0, UciKind::kIgnored, "", false, false},
    {"stop", 0, UciKind::kStop, "", false, false},
    {"ponderhit", 0, UciKind::kPonderHit, "", false, false},
    {"quit", 0, UciKind::kQuit, "", false, false},
    {"perft 3", 0, UciKind::kConsole, "perft 3", false, false},
    {"debug on", 0, UciKind::kIgnored, "", false, false},
    {"", 0, UciKind::kIgnored, "", false, false},
    {"xyzzy", 0, UciKind::kIgnored, "", false, false},
};

TEST(UciCommandTest, LinesBecomeTheEnginesOwn) {
    for (const UciCase& c : kCases) {
        const UciCommand command = readUciCommand(c.line, c.side);
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.line, c.engineLine) << c.line;
        EXPECT_EQ(command.infinite, c.infinite) << c.line;
        EXPECT_EQ(command.ponder, c.ponder) << c.line;
    }
}

TEST(UciCommandTest, TheClockMarginIsATenthUpTo100Milliseconds) {
    EXPECT_EQ(clockMargin(0), 0);
    EXPECT_EQ(clockMargin(50), 5);
    EXPECT_EQ(clockMargin(1000), 100);
    EXPECT_EQ(clockMargin(2000000000), 100);
}

}  // namespace
}  // namespace chuhe::ucci
