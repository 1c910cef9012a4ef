#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "CChess/Core/Models/Pieces/Advisor.h"
#include "CChess/Core/Models/Pieces/Horse.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"

namespace CChess::Core {
namespace {

TEST(NotationUtils, WritesSquareTexts) {
    EXPECT_EQ(NotationUtils::BoardPos(4, 0), "e0");
    EXPECT_EQ(NotationUtils::BoardPos(0, 9), "a9");
    EXPECT_EQ(NotationUtils::BoardPos(8, 10), "i10");
    EXPECT_EQ(NotationUtils::BoardPos(1, -1), "b-1");
    EXPECT_THROW(NotationUtils::BoardPos(9, 0), std::out_of_range);
    EXPECT_THROW(NotationUtils::BoardPos(-1, 0), std::out_of_range);
}

TEST(NotationUtils, ReadsColumns) {
    struct Case {
        const char* text;
        int column;
    };
    const Case cases[] = {{"a0", 0}, {"e5", 4}, {"E5", 4}, {"i9", 8}, {"j0", -1}, {"?", -1}, {"I", 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(NotationUtils::ColumnIndex(std::string_view(c.text)), c.column) << c.text;
    }

    // The single-character form does not lower-case.
    EXPECT_EQ(NotationUtils::ColumnIndex('e'), 4);
    EXPECT_EQ(NotationUtils::ColumnIndex('E'), -1);
    EXPECT_THROW(NotationUtils::ColumnIndex(std::string_view()), std::out_of_range);
}

TEST(NotationUtils, ReadsRowsFromTheSecondCharacterOnly) {
    struct Case {
        const char* text;
        int row;
    };
    const Case cases[] = {{"e9", 9}, {"e0", 0}, {"ex", -1}, {"a10", 1}, {"a-1", -1}, {"z5", 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(NotationUtils::RowIndex(std::string_view(c.text)), c.row) << c.text;
    }
    EXPECT_EQ(NotationUtils::RowIndex(7), 7);
    EXPECT_THROW(NotationUtils::RowIndex(std::string_view("e")), std::out_of_range);
    EXPECT_THROW(NotationUtils::RowIndex(std::string_view()), std::out_of_range);
}

TEST(NotationUtils, SplitsAndJoinsMoveTexts) {
    EXPECT_EQ(NotationUtils::SplitMoveString("h2e2"), std::make_pair(std::string("h2"), std::string("e2")));
    EXPECT_EQ(NotationUtils::SplitMoveString("h2e2x"), std::make_pair(std::string("h2"), std::string("e2")));
    EXPECT_THROW(NotationUtils::SplitMoveString("h2e"), std::out_of_range);

    EXPECT_EQ(NotationUtils::MoveString(BoardPos(2, 7), BoardPos(2, 4)), "h2e2");
    EXPECT_EQ(NotationUtils::MoveString(BoardPos::UNKNOWN, BoardPos(0, 0)), "UNKNOWN BoardPosa0");
    EXPECT_EQ(NotationUtils::MoveString(std::string_view("b0"), std::string_view("c2")), "b0c2");
}

TEST(NotationUtils, ColourAndPieceLetters) {
    EXPECT_EQ(NotationUtils::ColorChar(PieceColor::Red), 'w');
    EXPECT_EQ(NotationUtils::ColorChar(PieceColor::Black), 'b');
    EXPECT_THROW(NotationUtils::ColorChar(static_cast<PieceColor>(2)), std::out_of_range);
    EXPECT_THROW(NotationUtils::ColorChar(static_cast<PieceColor>(-1)), std::out_of_range);

    EXPECT_EQ(NotationUtils::PieceChar(Horse(PieceColor::Red)), 'N');
    EXPECT_EQ(NotationUtils::PieceChar(Horse(PieceColor::Black)), 'n');
    EXPECT_EQ(NotationUtils::PieceChar(Advisor(PieceColor::Black)), 'a');
}

TEST(EnumUtils, PieceEnumFromCharKnowsExactlyTheFourteenLetters) {
    const std::string letters = "RNBAKCPrnbakcp";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        EXPECT_EQ(static_cast<int>(EnumUtils::PieceEnumFromChar(letters[i])), static_cast<int>(i) + 1)
            << letters[i];
    }
    for (const char other : {'H', 'E', 'h', 'e', 'x', '1', ' ', '/', '\0', '\xff'}) {
        EXPECT_EQ(EnumUtils::PieceEnumFromChar(other), PieceEnum::None) << static_cast<int>(other);
    }
}

TEST(FENUtils, GameFenWritesPlacementAndSideOnly) {
    const std::string start(FENUtils::DEFAULT_START_POS_FEN);
    EXPECT_EQ(FENUtils::GameFEN(start, PieceColor::Black, 7, 42), start + " b");
    EXPECT_EQ(FENUtils::GameFEN(start, PieceColor::Red, 0, 1), start + " w");
    EXPECT_THROW(FENUtils::GameFEN(start, static_cast<PieceColor>(3), 0, 1), std::out_of_range);
}

TEST(FENUtils, PositionFenIsTheTextBeforeTheFirstSpace) {
    EXPECT_EQ(FENUtils::PositionFEN("4k4/9/9/9/9/9/9/9/9/4K4 w - - 0 1"), "4k4/9/9/9/9/9/9/9/9/4K4");
    EXPECT_EQ(FENUtils::PositionFEN("4k4/9/9/9/9/9/9/9/9/4K4"), "4k4/9/9/9/9/9/9/9/9/4K4");
    EXPECT_EQ(FENUtils::PositionFEN(" w"), "");
    EXPECT_EQ(FENUtils::PositionFEN(""), "");
}

TEST(FENUtils, ActivePieceColorReadsTheSecondField) {
    struct Case {
        const char* fen;
        PieceColor color;
    };
    const Case cases[] = {{"x b", PieceColor::Black},        {"x B", PieceColor::Black},
                          {"x w", PieceColor::Red},          {"x r", PieceColor::Red},
                          {"x W", PieceColor::Red},          {"x bb", PieceColor::Red},
                          {"x  b", PieceColor::Red},  // two spaces: the second field is empty
                          {"x b - - 0 1", PieceColor::Black}};
    for (const auto& c : cases) {
        EXPECT_EQ(FENUtils::ActivePieceColor(c.fen), c.color) << c.fen;
    }
    EXPECT_THROW(FENUtils::ActivePieceColor("rnbakabnr/9"), std::out_of_range);
    EXPECT_THROW(FENUtils::ActivePieceColor(""), std::out_of_range);
}

TEST(FENUtils, HalfmoveClockParsesTheFifthField) {
    EXPECT_EQ(FENUtils::HalfmoveClock("p w - - 12 30"), 12);
    EXPECT_EQ(FENUtils::HalfmoveClock("p w - - 0"), 0);
    EXPECT_EQ(FENUtils::HalfmoveClock("p w - - -3 1"), -3);
    EXPECT_EQ(FENUtils::HalfmoveClock("p w - - +4 1"), 4);
    EXPECT_THROW(FENUtils::HalfmoveClock("p w - -"), std::out_of_range);
    for (const char* bad :
         {"p w - - x 1", "p w - - 1x 1", "p w - -  1", "p w - - + 1", "p w - - +-1 1", "p w - - 1.5 1"}) {
        EXPECT_THROW(FENUtils::HalfmoveClock(bad), std::invalid_argument) << bad;
    }
    EXPECT_THROW(FENUtils::HalfmoveClock("p w - - 99999999999 1"), std::out_of_range);
}

}  // namespace
}  // namespace CChess::Core
