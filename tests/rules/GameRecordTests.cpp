#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CChess/Core/Models/GameRecord.h"
#include "CChess/Core/Models/GameRecordReadResult.h"
#include "RulesTestSupport.h"

namespace CChess::Core {
namespace {

using Testing::LogCapture;

// Li Wangxiang - Wang Bin, 2004 (the game of MoveNotationTests), in coordinate form.
const std::vector<std::string> kMasterGame = {"h2f2", "b7f7", "h0g2", "h9i7", "i0h0", "i9h9", "c3c4", "b9c7",
                                              "b0c2", "a9b9", "a0b0", "b9b5", "b2a2", "b5b0", "c2b0", "g6g5",
                                              "b0c2", "h7g7", "h0h9", "i7h9", "g0e2", "g7g3", "f2f6", "c9e7",
                                              "c2d4", "h9g7", "f6c6", "f7f4", "a2c2", "f4h4", "c2c3"};

GameRecord MasterGame() {
    GameRecord record;
    record.Event = "General Cup China National Xiangqi League";
    record.Site = "Beijing";
    record.Date = "2004.05.19";
    record.Round = "1";
    record.Red = "Li Wangxiang (Hubei)";
    record.Black = "Wang Bin (Jiangsu)";
    record.Result = "1/2-1/2";
    record.Moves = kMasterGame;
    return record;
}

TEST(GameRecord, WritesTheRosterAndTheMovesInIccsForm) {
    LogCapture quiet;
    GameRecord record;
    record.Red = "Player \"One\"";
    record.Black = "Chuhe level 3";
    record.Result = "1-0";
    record.OtherTags = {{"TimeControl", "600"}};
    record.Moves = {"h2e2", "h9g7", "h0g2"};
    EXPECT_EQ(record.Write(),
              "[Game \"Chinese Chess\"]\n"
              "[Event \"?\"]\n"
              "[Site \"?\"]\n"
              "[Date \"????.??.??\"]\n"
              "[Round \"?\"]\n"
              "[Red \"Player \\\"One\\\"\"]\n"
              "[Black \"Chuhe level 3\"]\n"
              "[Result \"1-0\"]\n"
              "[Format \"ICCS\"]\n"
              "[TimeControl \"600\"]\n"
              "\n"
              "1. H2-E2 H9-G7 2. H0-G2 1-0\n");
}

TEST(GameRecord, WritesTheStartOfASetUpPositionAndNumbersFromBlack) {
    LogCapture quiet;
    GameRecord record;
    record.StartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b";
    record.Moves = {"h9g7", "h0g2", "i9h9"};
    const std::string text = record.Write(NotationStyle::Chinese);
    EXPECT_NE(
        text.find("[SetUp \"1\"]\n[FEN \"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 0 "
                  "1\"]\n[Format \"Chinese\"]\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("\n\n1. ... 马８进７ 2. 马二进三 车９平８ *\n"), std::string::npos) << text;
    // The standard start needs neither tag.
    EXPECT_EQ(MasterGame().Write().find("FEN"), std::string::npos);
}

TEST(GameRecord, EveryNotationReadsBackToTheSameRecord) {
    LogCapture quiet;
    GameRecord withSetUp;
    withSetUp.StartFen = "3k5/9/2P6/2P3P2/2P3P2/9/9/9/9/4K4 w";
    withSetUp.Moves = {"c6b6", "d9d8", "g6g7", "d8d9", "c7c8"};
    withSetUp.OtherTags = {{"Annotator", "back\\slash"}, {"Opening", "none"}};
    for (const GameRecord& record : {MasterGame(), withSetUp}) {
        for (const NotationStyle style : {NotationStyle::Coordinate, NotationStyle::Wxf,
                                          NotationStyle::Chinese, NotationStyle::ChineseTraditional}) {
            const std::string text = record.Write(style);
            const GameRecordReadResult read = GameRecord::Read(text);
            ASSERT_TRUE(read.Ok()) << read.Error << "\n" << text;
            EXPECT_EQ(*read.Record, record) << text;
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                EXPECT_LE(line.size(), 80u) << line;
            }
        }
    }
}

TEST(GameRecord, ReadsAPublishedRecordSkippingCommentsAndVariations) {
    LogCapture quiet;
    const std::string text =
        "\xEF\xBB\xBF[Game \"Chinese Chess\"]\n"
        "[Event \"General Cup China National Xiangqi League\"]\n"
        "[Site \"Beijing\"]\n"
        "[Date \"2004.05.19\"]\n"
        "[Round \"1\"]\n"
        "[Red \"Li Wangxiang (Hubei)\"]\n"
        "[Black \"Wang Bin (Jiangsu)\"]\n"
        "[Result \"1/2-1/2\"]\n"
        "\n"
        "{Played in the first round.}\n"
        "1. C2=4 C2=6 2. N2+3 N8+9 3. R1=2 R9=8 4. P7+1 N2+3\n"
        "5. N8+7 R1=2 6. R9=8 R2+4 (6... P7+1 {quieter} (6... C8+4) 7. R2+6) 7. C8=9 R2+5\n"
        "8. N7-8 P7+1 9. N8+7 C8=7 10. R2+9 N9-8 11.B3+5 C7+4 12.C4+4 B3+5 $1\n"
        "13.N7+6 N8+7! 14. C4=7 C6+3?! ; the cannon comes to the rank of the soldiers\n"
        "15.炮九平七 炮６平８ 16. h2h3 1/2-1/2\n";
    // h2h3 is not the game's last move: the last one is the rear cannon's; the reader must say so.
    const GameRecordReadResult wrong = GameRecord::Read(text);
    ASSERT_FALSE(wrong.Ok());
    EXPECT_EQ(wrong.Line, 15);
    EXPECT_EQ(
        wrong.Error,
        "line 15: move 31: \"h2h3\" names no legal move for Red: The piece was not found at position h2");

    std::string fixed = text;
    fixed.replace(fixed.find("h2h3"), 4, "rC+1");
    const GameRecordReadResult read = GameRecord::Read(fixed);
    ASSERT_TRUE(read.Ok()) << read.Error;
    EXPECT_EQ(*read.Record, MasterGame());
}

TEST(GameRecord, ReadingErrorsNameTheirLine) {
    LogCapture quiet;
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"[Game \"Chess\"]\n", "line 1: the Game tag names \"Chess\", not a game of Chinese Chess"},
        {"[Event \"x\"]\n[Red \"unclosed]\n",
         "line 2: a tag must read [Name \"value\"] on one line: the value of "
         "\"Red\" has no closing quote"},
        {"[Event x]\n",
         "line 1: a tag must read [Name \"value\"] on one line: the value of \"Event\" must be in "
         "double quotes"},
        {"[ \"x\"]\n", "line 1: a tag must read [Name \"value\"] on one line: the name is missing"},
        {"[Result \"2-0\"]\n", "line 1: the Result tag must be 1-0, 0-1, 1/2-1/2 or *, not \"2-0\""},
        {"[Format \"XQF\"]\n", "line 1: the Format tag must be ICCS, WXF or Chinese, not \"XQF\""},
        {"[Event \"x\"]\n[FEN \"9/9/9 w\"]\n",
         "line 2: the FEN tag holds no real position: the placement has 3 "
         "ranks, not 10"},
        {"[FEN \"4k4/9/9/9/9/9/9/9/9/4K4 x\"]\n",
         "line 1: the side to move in the FEN tag must be w or b, not \"x\""},
        {"\n\n1. C2=5 {never closed\n", "line 3: a comment opened here is never closed"},
        {"1. C2=5 (1... H8+7\n\n", "line 1: a variation opened here is never closed"},
        {"1. C2=5 ) H8+7", "line 1: a variation closes that was never opened"},
        {"1. C2=5 H8+7\n2. C5+9",
         "line 2: move 3: \"C5+9\" names no legal move for Red: the Red Cannon on e2 "
         "would leave the board"},
        {"1. C2=5 H8+7\n[Event \"late\"]", "line 2: a tag stands among the moves"},
        {"1. C2=5 0-1 2. H2+3", "line 1: text follows the result: \"2. H2+3\""},
        {"[Result \"1-0\"]\n\n1. C2=5 0-1",
         "line 3: the game ends with 0-1 but its Result tag on line 1 says 1-0"},
        {"1. C2=5 $x", "line 1: \"$x\" is not a numeric annotation"},
        {"1. C2=5 }", "line 1: unexpected \"}\""},
        {"1. C2=5\n\n  \xff\xfe",
         "line 3: move 2: \"\\xFF\\xFE\" is not a Chinese move such as 炮二平五, 马８进７ or 前车进一"},
    };
    for (const auto& c : cases) {
        const GameRecordReadResult read = GameRecord::Read(c.text);
        EXPECT_FALSE(read.Ok()) << c.text;
        EXPECT_EQ(read.Error, c.error) << c.text;
        EXPECT_EQ(read.Error.rfind("line " + std::to_string(read.Line) + ": ", 0), 0u) << read.Error;
    }
}

TEST(GameRecord, ReadsTheLenientParts) {
    LogCapture quiet;
    struct Case {
        std::string text;
        std::vector<std::string> moves;
        const char* result;
    };
    const Case cases[] = {
        {"", {}, "*"},
        {"1.H2-E2 1...h9g7 2.h2+3",
         {"h2e2", "h9g7", "h0g2"},
         "*"},  // numbers run into the moves; h2+3 is WXF
        {"% escaped line for another program\n1. C2=5 *\n\n[Game \"Chinese Chess\"]\n1. H2+3 *",
         {"h2e2"},
         "*"},
        {"[Format \"Chinese\"]\n1. 炮二平五 馬８進７ 2. h0g2", {"h2e2", "h9g7", "h0g2"}, "*"},
        {"1. C2=5 1-0", {"h2e2"}, "1-0"},
    };
    for (const auto& c : cases) {
        const GameRecordReadResult read = GameRecord::Read(c.text);
        ASSERT_TRUE(read.Ok()) << c.text << ": " << read.Error;
        EXPECT_EQ(read.Record->Moves, c.moves) << c.text;
        EXPECT_EQ(read.Record->Result, c.result) << c.text;
    }
}

TEST(GameRecord, MoveTextsReplayTheGameInTheChosenNotation) {
    LogCapture quiet;
    GameRecord record = MasterGame();
    EXPECT_EQ(record.MoveTexts(NotationStyle::Coordinate), kMasterGame);
    const std::vector<std::string> wxf = record.MoveTexts(NotationStyle::Wxf);
    ASSERT_EQ(wxf.size(), kMasterGame.size());
    EXPECT_EQ(wxf.front(), "C2=4");
    EXPECT_EQ(wxf.back(), "C-+1");
    const std::vector<std::string> chinese = record.MoveTexts(NotationStyle::ChineseTraditional);
    EXPECT_EQ(chinese[1], "炮２平６");
    EXPECT_EQ(chinese.back(), "後炮進一");
    record.Moves.push_back("c3c4");  // the Red cannon onto its own soldier, on Black's turn
    EXPECT_THROW(record.MoveTexts(NotationStyle::Wxf), std::invalid_argument);
}

TEST(GameRecord, WritingRefusesWhatARecordCannotHold) {
    LogCapture quiet;
    GameRecord illegal;
    illegal.Moves = {"h2e2", "h2e2"};
    GameRecord wrongTurn;
    wrongTurn.Moves = {"h2e2", "b0c2"};
    GameRecord badResult;
    badResult.Result = "red won";
    GameRecord badTag;
    badTag.OtherTags = {{"Two words", "x"}};
    GameRecord badStart;
    badStart.StartFen = "9/9/9/9/9/9/9/9/9/4K4 w";
    for (const GameRecord* record : {&illegal, &wrongTurn, &badResult, &badTag, &badStart}) {
        EXPECT_THROW(record->Write(), std::invalid_argument);
    }
}

}  // namespace
}  // namespace CChess::Core
