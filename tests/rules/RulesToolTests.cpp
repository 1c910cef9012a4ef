#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "RulesTool.h"

namespace CChess::RulesTool {
namespace {

const std::string kStart = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome RunTool(const std::vector<std::string>& args) {
    Core::Testing::LogCapture quiet;
    std::ostringstream out;
    std::ostringstream err;
    const int status = Run(args, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(RulesTool, LegalListsTheMovesInScanOrder) {
    const Outcome result = RunTool({"legal", kStart});
    EXPECT_EQ(result.status, kExitOk);
    EXPECT_EQ(result.err, "");
    const std::vector<std::string> moves = Lines(result.out);
    ASSERT_EQ(moves.size(), 44u);
    const std::vector<std::string> first = {"a0a1", "a0a2", "b0a2", "b0c2", "c0a2", "c0e2"};
    EXPECT_EQ(std::vector<std::string>(moves.begin(), moves.begin() + 6), first);
    EXPECT_EQ(moves.back(), "i3i4");
    EXPECT_NE(std::find(moves.begin(), moves.end(), "h2h9"), moves.end());

    const Outcome black = RunTool({"legal", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b"});
    const std::vector<std::string> blackMoves = Lines(black.out);
    ASSERT_EQ(blackMoves.size(), 44u);
    EXPECT_EQ(blackMoves.front(), "a6a5");
    EXPECT_EQ(blackMoves.back(), "i9i8");  // targets run from row 0 upwards
}

TEST(RulesTool, LegalOfACheckmatedSideIsEmpty) {
    const Outcome result =
        RunTool({"legal", "rnbakabnr/9/1c1N3c1/p1p3p1p/4R4/9/P1P1P1P1P/1C5C1/9/2BAKABNR b"});
    EXPECT_EQ(result.status, kExitOk);
    EXPECT_EQ(result.out, "");
}

TEST(RulesTool, CheckPrintsVerdictAndDescription) {
    struct Case {
        const char* move;
        const char* line;
    };
    const Case cases[] = {
        {"h2h9", "LegalMove The movement is correct.\n"},
        {"b0d1", "InvalidMove Not FREE PATH from b0 to d1 for Red Horse.\n"},
        {"H2E2", "LegalMove The movement is correct.\n"},
        {"e4e5", "InvalidMove The piece was not found at position e4\n"},
    };
    for (const auto& c : cases) {
        const Outcome result = RunTool({"check", kStart, c.move});
        EXPECT_EQ(result.status, kExitOk) << c.move;
        EXPECT_EQ(result.out, c.line);
    }
    const Outcome suicide = RunTool({"check", "4k4/9/9/9/9/4R4/9/9/9/4K4 w", "e4d4"});
    EXPECT_EQ(suicide.out, "SuicideMove Red King is checked when play this move\n");
}

TEST(RulesTool, PlayMakesTheMovesInTurn) {
    const Outcome result = RunTool({"play", kStart, "h2e2", "h9g7", "e2e6"});
    EXPECT_EQ(result.status, kExitOk);
    EXPECT_EQ(result.out, "rnbakab1r/9/1c4nc1/p1p1C1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR b\n");
    EXPECT_EQ(RunTool({"play", kStart}).out, kStart + "\n");
    // The game FEN printed is a position the other commands read back.
    const std::string reached = Lines(result.out).front();
    const Outcome next = RunTool({"legal", reached});
    EXPECT_EQ(next.status, kExitOk) << next.err;
    EXPECT_EQ(Lines(next.out).front(), "a6a5");
}

TEST(RulesTool, PlayStopsAtARefusedMove) {
    // The second move is Red's again, so Black's turn refuses it.
    const Outcome result = RunTool({"play", kStart, "h2e2", "b0c2", "h9g7"});
    EXPECT_EQ(result.status, kExitMoveRefused);
    EXPECT_EQ(result.out,
              "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b\n"
              "b0c2 InvalidMove The piece selected has wrong color.\n");
}

TEST(RulesTool, BadInputIsExplainedWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"perft", kStart},
        {"legal"},
        {"legal", kStart, "extra"},
        {"legal", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR"},  // no side
        {"legal", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR x"},
        {"legal", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR  w"},
        {"legal", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9 w"},           // nine ranks
        {"legal", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABN w"},  // short rank
        {"legal", "rnbakabnrr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"},
        {"legal", "rnbakabhr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"},  // unknown letter
        {"legal", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBA1ABNR w"},  // no Red General
        {"legal", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBKKABNR w"},  // two Red Generals
        {"legal", "9/9/9/9/9/9/9/9/9/90 w"},
        {"legal", ""},
        {"check", kStart},
        {"check", kStart, "h2e"},
        {"check", kStart, "h2e2x"},
        {"check", kStart, "z2e2"},
        {"check", kStart, "h2ee"},
        {"check", kStart, ""},
        {"play", kStart, "h2e2", "h9g"},
        {"play"},
        {"notation"},
        {"notation", kStart, "h2e2", "--wxf", "--chinese"},
        {"notation", kStart, "h2e2", "--pinyin"},
        {"notation", kStart, "C2=5"},
        {"parse"},
        {"parse", kStart, "C2=5", "--traditional"},
    };
    for (const auto& args : cases) {
        const Outcome result = RunTool(args);
        std::string shown;
        for (const auto& arg : args) {
            shown += "[" + arg + "]";
        }
        EXPECT_EQ(result.status, kExitBadInput) << shown;
        EXPECT_EQ(result.out, "") << shown;
        EXPECT_EQ(result.err.rfind("cchess-rules: ", 0), 0u) << shown << " -> " << result.err;
    }
}

TEST(RulesTool, NotationPrintsEachMoveInTheChosenNotation) {
    const std::vector<std::string> moves = {"h2e2", "h9g7", "h0g2", "i9h9"};
    struct Case {
        const char* option;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {nullptr, {"C2=5", "H8+7", "H2+3", "R9=8"}},
        {"--wxf", {"C2=5", "H8+7", "H2+3", "R9=8"}},
        {"--chinese", {"炮二平五", "马８进７", "马二进三", "车９平８"}},
        {"--traditional", {"炮二平五", "馬８進７", "馬二進三", "車９平８"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"notation", kStart};
        args.insert(args.end(), moves.begin(), moves.end());
        if (c.option) {
            args.emplace_back(c.option);
        }
        const Outcome result = RunTool(args);
        EXPECT_EQ(result.status, kExitOk) << result.err;
        EXPECT_EQ(Lines(result.out), c.texts) << (c.option ? c.option : "default");
    }
    // A refused move ends the list with its verdict, as play does.
    const Outcome refused = RunTool({"notation", kStart, "h2e2", "h2e2"});
    EXPECT_EQ(refused.status, kExitMoveRefused);
    EXPECT_EQ(refused.out, "C2=5\nh2e2 InvalidMove The piece was not found at position h2\n");
}

TEST(RulesTool, ParsePrintsTheCoordinateMoves) {
    const Outcome result = RunTool({"parse", kStart, "炮二平五", "馬８進７", "H2+3", "R9.8", "I0-H0"});
    EXPECT_EQ(result.status, kExitOk) << result.err;
    EXPECT_EQ(result.out, "h2e2\nh9g7\nh0g2\ni9h9\ni0h0\n");
    // A WXF text that starts with two minus signs is a move, not an option.
    const Outcome rearmost = RunTool({"parse", "3k5/4P4/4P4/4P4/4P4/9/9/9/9/5K3 w", "--=4"});
    EXPECT_EQ(rearmost.out, "e5f5\n") << rearmost.err;
    const Outcome forced = RunTool({"parse", kStart, "C2=5", "--wxf"});
    EXPECT_EQ(forced.out, "h2e2\n");
    // Chinese read as WXF is no move text at all.
    const Outcome wrongStyle = RunTool({"parse", kStart, "炮二平五", "--wxf"});
    EXPECT_EQ(wrongStyle.status, kExitBadInput);
}

TEST(RulesTool, ParseRefusesATextThatNamesNoMoveOrMoreThanOne) {
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    const Case cases[] = {
        {{"parse", kStart, "C2=5", "C5=4"},
         "cchess-rules: \"C5=4\" names no legal move for Black: there is no Black Cannon on file 5\n"},
        {{"parse", "3k5/9/9/9/9/9/7R1/9/7R1/4K4 w", "R2=3"},
         "cchess-rules: \"R2=3\" is ambiguous for Red: it names h3g3, h1g1\n"},
        {{"parse", kStart, "R5+1"},
         "cchess-rules: \"R5+1\" names no legal move for Red: there is no Red Rook on file 5\n"},
    };
    for (const auto& c : cases) {
        const Outcome result = RunTool(c.args);
        EXPECT_EQ(result.status, kExitBadInput);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
    }
}

TEST(RulesTool, WarnsOfPositionsNoGameReaches) {
    struct Case {
        const char* position;
        const char* warning;  // empty: none
    };
    const Case cases[] = {
        {"4k4/9/9/9/9/9/9/9/9/4K4 w",
         "cchess-rules: warning: the Generals face each other on column e with nothing between them\n"},
        {"3k5/9/9/9/9/9/9/9/4r4/4K4 b",
         "cchess-rules: warning: Red's General is in check although Black is to move\n"},
        {"3k5/9/9/9/9/9/9/9/4r4/4K4 w", ""},
        {"4k4/9/9/9/4r4/9/9/9/9/4K4 w", ""},  // a piece between the Generals
    };
    for (const auto& c : cases) {
        const Outcome result = RunTool({"legal", c.position});
        EXPECT_EQ(result.status, kExitOk) << c.position;
        EXPECT_EQ(result.err, c.warning) << c.position;
    }
}

TEST(RulesTool, QuotesOnlyAShortEscapedExcerptOfBadInput) {
    const std::string huge(std::size_t{130} * 1024, 'x');
    const Outcome big = RunTool({"check", kStart, huge});
    EXPECT_EQ(big.status, kExitBadInput);
    EXPECT_LT(big.err.size(), 600u);
    EXPECT_NE(big.err.find("\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"... (133120 bytes)"),
              std::string::npos)
        << big.err;

    const Outcome raw = RunTool({std::string("le\x01gal\xff\"\\")});
    EXPECT_EQ(raw.err.rfind("cchess-rules: unknown command \"le\\x01gal\\xFF\\\"\\\\\"\n", 0), 0u) << raw.err;
    EXPECT_EQ(raw.err.find('\x01'), std::string::npos);
}

TEST(RulesTool, MessagesNameRanksByTheirRow) {
    struct Case {
        const char* position;
        const char* message;
    };
    const Case cases[] = {
        {"rnbakabnx/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
         "cchess-rules: row 9 \"rnbakabnx\" has a character that is neither a piece letter nor a digit 1 to "
         "9\n"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABN w",
         "cchess-rules: row 0 \"RNBAKABN\" is 8 points wide, not 9\n"},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR/9 w",
         "cchess-rules: the placement has 11 ranks, not 10\n"},
    };
    for (const auto& c : cases) {
        const Outcome result = RunTool({"legal", c.position});
        EXPECT_EQ(result.status, kExitBadInput);
        EXPECT_EQ(result.err.substr(0, result.err.find('\n') + 1), c.message);
    }
}

}  // namespace
}  // namespace CChess::RulesTool
