#include <gtest/gtest.h>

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
    EXPECT_EQ(result.out, "rnbakab1r/9/1c4nc1/p1p1C1p1p/9/9/P1P1P1P1P/1C7/9/RNBAKABNR\n");
    EXPECT_EQ(RunTool({"play", kStart}).out, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR\n");
}

TEST(RulesTool, PlayStopsAtARefusedMove) {
    // The second move is Red's again, so Black's turn refuses it.
    const Outcome result = RunTool({"play", kStart, "h2e2", "b0c2", "h9g7"});
    EXPECT_EQ(result.status, kExitMoveRefused);
    EXPECT_EQ(result.out,
              "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR\n"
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

}  // namespace
}  // namespace CChess::RulesTool
