#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>

#include "CChess/Core/Data/BoardPos.h"
#include "CChess/Core/Data/MoveData.h"
#include "CChess/Core/Data/MoveValidation.h"
#include "CChess/Core/Data/PieceEnum.h"
#include "CChess/Core/Models/Pieces/Horse.h"
#include "CChess/Core/Models/Pieces/Rook.h"
#include "CChess/Core/Utils/EnumUtils.h"

namespace CChess::Core {
namespace {

struct NotationCase {
    BoardPos pos;
    const char* text;
};

TEST(BoardPos, NotationIsColumnLetterThenRowOrUnknown) {
    const NotationCase cases[] = {
        {BoardPos(-1, -1), "UNKNOWN BoardPos"},
        {BoardPos::UNKNOWN, "UNKNOWN BoardPos"},
        {BoardPos(0, 4), "e0"},
        {BoardPos(9, 8), "i9"},
        {BoardPos(0, 0), "a0"},
        {BoardPos(10, 0), "a10"},  // rows are written unchecked
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.pos.Notation(), c.text);
        EXPECT_EQ(c.pos.ToString(), c.text);
    }
}

TEST(BoardPos, NotationOfAnOffBoardColumnThrows) {
    EXPECT_THROW(BoardPos(0, 9).Notation(), std::out_of_range);
    EXPECT_THROW(BoardPos(0, -1).Notation(), std::out_of_range);
    EXPECT_EQ(BoardPos(-1, 0).Notation(), "a-1");  // only (-1, -1) is UNKNOWN
}

TEST(BoardPos, HasMeanIsFalseOnlyForUnknown) {
    EXPECT_FALSE(BoardPos(-1, -1).HasMean());
    EXPECT_TRUE(BoardPos(-1, 3).HasMean());
    EXPECT_TRUE(BoardPos(3, -1).HasMean());
    EXPECT_TRUE(BoardPos(0, 0).HasMean());
}

TEST(BoardPos, NeighboursAreOrthogonallyAdjacentOnly) {
    const BoardPos centre(4, 4);
    struct Case {
        BoardPos other;
        bool neighbour;
    };
    const Case cases[] = {
        {BoardPos(4, 5), true},  {BoardPos(4, 3), true},  {BoardPos(5, 4), true},
        {BoardPos(3, 4), true},  {BoardPos(5, 5), false}, {BoardPos(3, 3), false},
        {BoardPos(4, 4), false}, {BoardPos(4, 6), false}, {BoardPos(6, 4), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(centre.IsNeighbor(c.other), c.neighbour) << c.other.Notation();
        EXPECT_EQ(c.other.IsNeighbor(centre), c.neighbour) << c.other.Notation();
    }
}

TEST(BoardPos, NeighboursOfExtremePointsAreJudgedWithoutOverflow) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        BoardPos a;
        BoardPos b;
        bool neighbour;
    };
    const Case cases[] = {
        {BoardPos(kMin, 0), BoardPos(1, 0), false},       {BoardPos(kMax, 0), BoardPos(-1, 0), false},
        {BoardPos(0, kMin), BoardPos(0, kMax), false},    {BoardPos(kMin, kMin), BoardPos(kMax, kMax), false},
        {BoardPos(kMax, 3), BoardPos(kMax - 1, 3), true}, {BoardPos(kMin, 3), BoardPos(kMin + 1, 3), true},
        {BoardPos(2, kMin), BoardPos(2, kMin + 1), true}, {BoardPos(kMax, kMax), BoardPos(kMax, kMax), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.IsNeighbor(c.b), c.neighbour) << c.a.row << "," << c.a.column;
        EXPECT_EQ(c.b.IsNeighbor(c.a), c.neighbour) << c.b.row << "," << c.b.column;
    }
}

TEST(BoardPos, EqualityAndHashMakeItAMapKey) {
    EXPECT_TRUE(BoardPos(2, 7).IsEqual(BoardPos(2, 7)));
    EXPECT_FALSE(BoardPos(2, 7) == BoardPos(7, 2));

    std::unordered_map<BoardPos, int> views;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 9; ++column) {
            views[BoardPos(row, column)] = row * 9 + column;
        }
    }
    ASSERT_EQ(views.size(), 90u);
    EXPECT_EQ(views.at(BoardPos(2, 7)), 25);
    EXPECT_EQ(views.at(BoardPos(7, 2)), 65);
    EXPECT_EQ(views.count(BoardPos::UNKNOWN), 0u);
}

TEST(EnumUtils, PieceColorFromPieceEnumSplitsAfterSeven) {
    EXPECT_EQ(EnumUtils::PieceColorFromPieceEnum(PieceEnum::None), PieceColor::Red);
    EXPECT_EQ(EnumUtils::PieceColorFromPieceEnum(PieceEnum::RedSoldier), PieceColor::Red);
    EXPECT_EQ(EnumUtils::PieceColorFromPieceEnum(PieceEnum::BlackRook), PieceColor::Black);
    EXPECT_EQ(EnumUtils::PieceColorFromPieceEnum(PieceEnum::BlackSoldier), PieceColor::Black);
}

TEST(EnumUtils, NamesAsMessagesWriteThem) {
    EXPECT_EQ(EnumUtils::ToString(PieceColor::Red), "Red");
    EXPECT_EQ(EnumUtils::ToString(PieceColor::Black), "Black");
    EXPECT_EQ(EnumUtils::ToString(static_cast<PieceColor>(5)), "5");
    EXPECT_EQ(EnumUtils::ToString(MoveValidateEnum::LegalMove), "LegalMove");
    EXPECT_EQ(EnumUtils::ToString(MoveValidateEnum::InvalidMove), "InvalidMove");
    EXPECT_EQ(EnumUtils::ToString(MoveValidateEnum::SuicideMove), "SuicideMove");
    EXPECT_EQ(EnumUtils::Opponent(PieceColor::Red), PieceColor::Black);
    EXPECT_EQ(EnumUtils::Opponent(PieceColor::Black), PieceColor::Red);
}

TEST(MoveData, LifecycleFromEmptyToHoldingAndBack) {
    MoveData record;
    EXPECT_TRUE(record.IsExpired());
    EXPECT_EQ(record.FromCol(), -1);
    EXPECT_EQ(record.FromRow(), -1);
    EXPECT_EQ(record.ToCol(), -1);
    EXPECT_EQ(record.ToRow(), -1);
    EXPECT_EQ(record.MovePiece(), nullptr);
    EXPECT_EQ(record.CapturedPiece(), nullptr);

    auto horse = std::make_shared<Horse>(PieceColor::Red);
    auto rook = std::make_shared<Rook>(PieceColor::Black);
    record.SetData(1, 0, 2, 2, horse, rook);
    EXPECT_FALSE(record.IsExpired());
    EXPECT_EQ(record.FromCol(), 1);
    EXPECT_EQ(record.FromRow(), 0);
    EXPECT_EQ(record.ToCol(), 2);
    EXPECT_EQ(record.ToRow(), 2);
    EXPECT_EQ(record.MovePiece(), horse);
    EXPECT_EQ(record.CapturedPiece(), rook);

    record.IsExpired(true);
    EXPECT_TRUE(record.IsExpired());
    EXPECT_EQ(record.FromCol(), 1);  // expiring keeps the data

    record.ClearData();
    EXPECT_TRUE(record.IsExpired());
    EXPECT_EQ(record.ToRow(), -1);
    EXPECT_EQ(record.MovePiece(), nullptr);
    EXPECT_EQ(rook.use_count(), 1);  // the record no longer keeps the captured piece alive
}

TEST(MoveValidation, StartsAsALegalMoveWithoutThreat) {
    const MoveValidation verdict;
    EXPECT_EQ(verdict.MoveValidate, MoveValidateEnum::LegalMove);
    EXPECT_EQ(verdict.Description, "The movement is correct.");
    EXPECT_FALSE(verdict.CapturedOpponent);
    EXPECT_EQ(verdict.threatPosition, std::make_pair(-1, -1));
}

}  // namespace
}  // namespace CChess::Core
