#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "Position.h"

namespace {

using chuhe::Position;

struct FenCase {
    const char* name;
    const char* fen;
    bool wellFormed;
    const char* written;  // fen() afterwards
};

// The case's name in test output rather than its bytes.
void PrintTo(const FenCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

const FenCase kFenCases[] = {
    {"StartPosition", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", true,
     "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"},
    {"ElephantAndHorseLetters", "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w", true,
     "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w"},
    {"BlackToMove", "4k4/9/9/9/9/9/9/9/9/3K5 b", true, "4k4/9/9/9/9/9/9/9/9/3K5 b"},
    {"ShortRanksLeaveTheRestEmpty", "4k/9/9/9/9/9/9/9/9/3K w", true, "4k4/9/9/9/9/9/9/9/9/3K5 w"},
    {"MissingRanksAreEmpty", "4k4/9/9 b", true, "4k4/9/9/9/9/9/9/9/9/9 b"},
    {"UpperCaseBIsNotBlack", "4k4/9/9/9/9/9/9/9/9/3K5 B", true, "4k4/9/9/9/9/9/9/9/9/3K5 w"},
    {"OtherSideLetterIsRed", "4k4/9/9/9/9/9/9/9/9/3K5 r", true, "4k4/9/9/9/9/9/9/9/9/3K5 w"},
    {"MissingSideIsRed", "4k4/9/9/9/9/9/9/9/9/3K5", true, "4k4/9/9/9/9/9/9/9/9/3K5 w"},
    {"BlankWithoutSideIsRed", "4k4/9/9/9/9/9/9/9/9/3K5 ", true, "4k4/9/9/9/9/9/9/9/9/3K5 w"},
    {"TwoBlanksMakeAnEmptySideField", "4k4/9/9/9/9/9/9/9/9/3K5  b", true, "4k4/9/9/9/9/9/9/9/9/3K5 w"},
    {"FurtherFieldsAreIgnored", "4k4/9/9/9/9/9/9/9/9/3K5 b - - 0 1", true, "4k4/9/9/9/9/9/9/9/9/3K5 b"},
    {"UnknownLetterPlacesNothing", "x3k4/9/9/9/9/9/9/9/9/3K5 w", false, "4k4/9/9/9/9/9/9/9/9/3K5 w"},
    {"DigitZeroIsNoRunLength", "04k4/9/9/9/9/9/9/9/9/3K5 w", false, "4k4/9/9/9/9/9/9/9/9/3K5 w"},
    {"OverlongRankDropsThePieceBeyondColumnI", "4k4r/9/9/9/9/9/9/9/9/3K5 w", false,
     "4k4/9/9/9/9/9/9/9/9/3K5 w"},
    {"ElevenRanksDropTheEleventh", "4k4/9/9/9/9/9/9/9/9/3K5/R8 w", false, "4k4/9/9/9/9/9/9/9/9/3K5 w"},
    {"SecondGeneralIsDropped", "3kk4/9/9/9/9/9/9/9/9/3K5 w", false, "3k5/9/9/9/9/9/9/9/9/3K5 w"},
    {"SeventeenthPieceIsDropped", "4k4/9/9/9/9/PPPPPPPPP/PPPPPPPPP/9/9/3K5 w", false,
     "4k4/9/9/9/9/PPPPPPPPP/PPPPPPP2/9/9/9 w"},
    {"EmptyText", "", false, "9/9/9/9/9/9/9/9/9/9 w"},
    {"OnlyASideLetter", " b", false, "9/9/9/9/9/9/9/9/9/9 b"},
};

class FenTest : public testing::TestWithParam<FenCase> {};

TEST_P(FenTest, ReadsAndWritesBack) {
    Position position;
    EXPECT_EQ(position.setFen(GetParam().fen), GetParam().wellFormed);
    EXPECT_EQ(position.fen(), GetParam().written);
    // The incremental key must equal the key of the position read afresh.
    Position again;
    again.setFen(position.fen());
    EXPECT_EQ(position.key(), again.key());
}

INSTANTIATE_TEST_SUITE_P(Cases, FenTest, testing::ValuesIn(kFenCases),
                         [](const testing::TestParamInfo<FenCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Fen, PiecesSquaresAndCountsOfTheStartPosition) {
    Position position;
    position.setFen(chuhe::kStartFen);
    EXPECT_EQ(position.sideToMove(), chuhe::kRed);
    EXPECT_EQ(position.pieceAt(chuhe::squareAt(0, 0)), chuhe::pieceCode(chuhe::kRed, chuhe::kRook));
    EXPECT_EQ(position.pieceAt(chuhe::squareAt(7, 7)), chuhe::pieceCode(chuhe::kBlack, chuhe::kCannon));
    EXPECT_EQ(position.pieceAt(chuhe::squareAt(4, 4)), chuhe::kEmpty);
    EXPECT_EQ(position.pieceAt(0), chuhe::kOffBoard);
    EXPECT_EQ(position.generalSquare(chuhe::kRed), chuhe::squareAt(4, 0));
    EXPECT_EQ(position.generalSquare(chuhe::kBlack), chuhe::squareAt(4, 9));
    EXPECT_EQ(position.pieceCount(chuhe::pieceCode(chuhe::kBlack, chuhe::kSoldier)), 5);
    EXPECT_EQ(position.pieceCount(chuhe::pieceCode(chuhe::kRed, chuhe::kGeneral)), 1);
    EXPECT_EQ(position.pieceListSize(chuhe::kRed), 16);
    for (int i = 0; i < position.pieceListSize(chuhe::kBlack); ++i)
        EXPECT_EQ(chuhe::pieceSide(position.pieceAt(position.pieceList(chuhe::kBlack)[i])), chuhe::kBlack);
}

TEST(Fen, SideToMoveChangesTheKey) {
    Position red;
    Position black;
    red.setFen("4k4/9/9/9/9/9/9/9/9/3K5 w");
    black.setFen("4k4/9/9/9/9/9/9/9/9/3K5 b");
    EXPECT_NE(red.key(), black.key());
}

TEST(Fen, SettingAPositionStartsAFreshHistory) {
    Position position;
    position.setFen(chuhe::kStartFen);
    ASSERT_TRUE(position.makeMove(chuhe::decodeMove("h2e2")));
    position.setFen(chuhe::kStartFen);
    EXPECT_EQ(position.historyLength(), 1);
    EXPECT_EQ(position.distance(), 0);
    EXPECT_EQ(position.lastMove(), chuhe::kNoMove);
    EXPECT_EQ(position.nonCaptureCount(), 0);
}

}  // namespace
