#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CommandParser.h"

namespace chuhe::ucci {
namespace {

class CommandParserTest : public ::testing::Test {
  protected:
    const ParsedCommand& parse(const std::string& line) { return parser->parse(line); }
    std::unique_ptr<CommandParser> parser = std::make_unique<CommandParser>();
};

struct KindCase {
    const char* line;
    CommandKind kind;
};

TEST_F(CommandParserTest, KeywordsArePrefixesInAnyCaseTriedInTableOrder) {
    const KindCase cases[] = {
        {"isready", CommandKind::kIsReady},
        {"isreadyX", CommandKind::kIsReady},
        {"ISREADY", CommandKind::kIsReady},
        {"setoption batch on", CommandKind::kSetOption},
        {"setoption", CommandKind::kUnrecognised},  // the blank belongs to the keyword
        {"position startpos", CommandKind::kPosition},
        {"POSITION FEN 4k4/9/9/9/9/9/9/9/9/4K4 w", CommandKind::kPosition},
        {"position xyz", CommandKind::kUnrecognised},
        {"banmoves h2e2", CommandKind::kBanMoves},
        {"go depth 3", CommandKind::kGo},
        {"go", CommandKind::kUnrecognised},
        {"stop", CommandKind::kStop},
        {"stopnow", CommandKind::kStop},
        {"probe startpos", CommandKind::kProbe},
        {"probe xyz", CommandKind::kUnrecognised},
        {"quit", CommandKind::kQuit},
        {"ucci", CommandKind::kUnrecognised},
        {"", CommandKind::kUnrecognised},
        {" isready", CommandKind::kUnrecognised},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(parse(c.line).kind, c.kind) << c.line;
}

struct GoCase {
    const char* line;
    GoKind kind;
    int number;
    int movesToGo;
    int increment;
    bool ponder;
    bool draw;
};

TEST_F(CommandParserTest, GoLimitsAreReadAndClamped) {
    const GoCase cases[] = {
        {"go depth 3", GoKind::kDepth, 3, 1, 0, false, false},
        {"GO DEPTH 3", GoKind::kDepth, 3, 1, 0, false, false},
        {"go depth 99", GoKind::kDepth, 32, 1, 0, false, false},
        {"go depth -4", GoKind::kDepth, 0, 1, 0, false, false},
        {"go depth x", GoKind::kDepth, 0, 1, 0, false, false},
        {"go depth   +7abc", GoKind::kDepth, 7, 1, 0, false, false},
        {"go nodes 5000", GoKind::kNodes, 5000, 1, 0, false, false},
        {"go nodes 99999999999999", GoKind::kNodes, 2000000000, 1, 0, false, false},
        {"go time 1000", GoKind::kTimeMovesToGo, 1000, 1, 0, false, false},
        {"go time 6000 movestogo 3", GoKind::kTimeMovesToGo, 6000, 3, 0, false, false},
        {"go time 6000 MOVESTOGO 5000", GoKind::kTimeMovesToGo, 6000, 999, 0, false, false},
        {"go time 6000 movestogo x", GoKind::kTimeMovesToGo, 6000, 1, 0, false, false},
        {"go time 6000 increment 500", GoKind::kTimeIncrement, 6000, 1, 500, false, false},
        {"go time 6000 increment 9999999", GoKind::kTimeIncrement, 6000, 1, 999999, false, false},
        {"go time", GoKind::kDepth, 32, 1, 0, false, false},  // "time" without its blank is no limit
        {"go time x", GoKind::kTimeMovesToGo, 0, 1, 0, false, false},
        {"go ponder time 1000", GoKind::kTimeMovesToGo, 1000, 1, 0, true, false},
        {"go draw depth 5", GoKind::kDepth, 5, 1, 0, false, true},
        {"go movetime 1500", GoKind::kDepth, 32, 1, 0, false, false},
        {"go wtime 60000 btime 60000", GoKind::kDepth, 32, 1, 0, false, false},
        {"go infinite", GoKind::kDepth, 32, 1, 0, false, false},
    };
    for (const GoCase& c : cases) {
        const ParsedCommand& command = parse(c.line);
        ASSERT_EQ(command.kind, CommandKind::kGo) << c.line;
        EXPECT_EQ(command.goKind, c.kind) << c.line;
        EXPECT_EQ(command.number, c.number) << c.line;
        EXPECT_EQ(command.movesToGo, c.movesToGo) << c.line;
        EXPECT_EQ(command.increment, c.increment) << c.line;
        EXPECT_EQ(command.ponder, c.ponder) << c.line;
        EXPECT_EQ(command.draw, c.draw) << c.line;
    }
}

struct OptionCase {
    const char* line;
    OptionKind option;
    bool flag;
    int number;
    int grade;
};

TEST_F(CommandParserTest, OptionsAndTheirValues) {
    const OptionCase cases[] = {
        {"setoption batch on", OptionKind::kBatch, true, 0, 0},
        {"setoption batch TRUE", OptionKind::kBatch, true, 0, 0},
        {"setoption batch yes", OptionKind::kBatch, false, 0, 0},
        {"setoption debug onwards", OptionKind::kDebug, true, 0, 0},
        {"setoption ponder off", OptionKind::kPonder, false, 0, 0},
        {"setoption usehash off", OptionKind::kUseHash, false, 0, 0},
        {"setoption usehash maybe", OptionKind::kUseHash, true, 0, 0},
        {"setoption usebook false", OptionKind::kUseBook, false, 0, 0},
        {"setoption useegtb on", OptionKind::kUseEgtb, true, 0, 0},
        {"setoption hashsize 48", OptionKind::kHashSize, false, 48, 0},
        {"setoption hashsize 4096", OptionKind::kHashSize, false, 1024, 0},
        {"setoption hashsize", OptionKind::kUnrecognised, false, 0, 0},
        {"setoption threads 64", OptionKind::kThreads, false, 32, 0},
        {"setoption promotion on", OptionKind::kPromotion, true, 0, 0},
        {"setoption idle medium", OptionKind::kIdle, false, 0, kGradeMedium},
        {"setoption idle huge", OptionKind::kIdle, false, 0, kGradeNone},
        {"setoption pruning none", OptionKind::kPruning, false, 0, kGradeNone},
        {"setoption pruning whatever", OptionKind::kPruning, false, 0, kGradeLarge},
        {"setoption knowledge small", OptionKind::kKnowledge, false, 0, kGradeSmall},
        {"setoption randomness huge", OptionKind::kRandomness, false, 0, kGradeHuge},
        {"setoption randomness tiny", OptionKind::kRandomness, false, 0, kGradeTiny},
        {"setoption randomness wild", OptionKind::kRandomness, false, 0, kGradeNone},
        {"setoption newgame", OptionKind::kNewGame, false, 0, 0},
        {"setoption colour red", OptionKind::kUnrecognised, false, 0, 0},
    };
    for (const OptionCase& c : cases) {
        const ParsedCommand& command = parse(c.line);
        ASSERT_EQ(command.kind, CommandKind::kSetOption) << c.line;
        EXPECT_EQ(command.option, c.option) << c.line;
        EXPECT_EQ(command.flag, c.flag) << c.line;
        EXPECT_EQ(command.number, c.number) << c.line;
        EXPECT_EQ(command.grade, c.grade) << c.line;
    }
    EXPECT_EQ(parse("setoption bookfiles books/main.bk x").text, "books/main.bk x");
}

TEST_F(CommandParserTest, PositionSplitsAtTheFirstMovesWordInAnyCase) {
    const ParsedCommand& start = parse("position startpos MOVES h2e2 h9g7");
    EXPECT_EQ(start.fen, kStartFen);
    ASSERT_EQ(start.moveCount, 2);
    EXPECT_EQ(start.moves[0], decodeMove("h2e2"));
    EXPECT_EQ(start.moves[1], decodeMove("h9g7"));

    const ParsedCommand& fen = parse("position fen 4k4/9/9/9/9/9/9/9/9/4K4 b moves e9d9");
    EXPECT_EQ(fen.fen, "4k4/9/9/9/9/9/9/9/9/4K4 b");
    ASSERT_EQ(fen.moveCount, 1);
    EXPECT_EQ(fen.moves[0], decodeMove("e9d9"));

    EXPECT_EQ(parse("position startpos").moveCount, 0);
}

TEST_F(CommandParserTest, MoveListIsReadByFixedOffsetsNotByBlanks) {
    // Two blanks shift the second move: its text is " h9g" and names no board point.
    const ParsedCommand& shifted = parse("position startpos moves h2e2  h9g7");
    ASSERT_EQ(shifted.moveCount, 2);
    EXPECT_EQ(shifted.moves[0], decodeMove("h2e2"));
    EXPECT_EQ(shifted.moves[1], kNoMove);
    // (length + 1) / 5 moves: a trailing fragment is no move at all.
    EXPECT_EQ(parse("banmoves h2e2 h9g7 b0").moveCount, 2);
    EXPECT_EQ(parse("banmoves h2e2x").moveCount, 1);
    EXPECT_EQ(parse("banmoves h2e").moveCount, 0);
}

TEST_F(CommandParserTest, LongestLinesAreReadAndLongerOnesIgnoredWhole) {
    std::string moves;
    for (int i = 0; i < 1100; ++i)
        moves += i % 2 == 0 ? "h0g2 " : "g2h0 ";
    moves.pop_back();
    const ParsedCommand& full = parse("position startpos moves " + moves.substr(0, 1024 * 5 - 1));
    ASSERT_EQ(full.kind, CommandKind::kPosition);
    EXPECT_EQ(full.moveCount, 1024);
    // More moves than the engine keeps: the count is capped.
    EXPECT_EQ(parse("position startpos moves " + moves).moveCount, 1024);
    const std::string tooLong = "isready" + std::string(CommandParser::kCapacity, ' ');
    EXPECT_EQ(parse(tooLong).kind, CommandKind::kUnrecognised);
}

TEST_F(CommandParserTest, NumbersStopAtTheFirstNonDigitAndSaturate) {
    EXPECT_EQ(CommandParser::readNumber("  42abc", 0, 100), 42);
    EXPECT_EQ(CommandParser::readNumber("-7", -10, 10), -7);
    EXPECT_EQ(CommandParser::readNumber("x", 5, 10), 5);
    EXPECT_EQ(CommandParser::readNumber("999999999999999999999999", 0, 2000000000), 2000000000);
    EXPECT_EQ(CommandParser::readNumber("-999999999999999999999999", 0, 10), 0);
}

}  // namespace
}  // namespace chuhe::ucci
