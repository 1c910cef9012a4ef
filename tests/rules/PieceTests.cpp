#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "CChess/Core/Models/Pieces/Advisor.h"
#include "CChess/Core/Models/Pieces/Cannon.h"
#include "CChess/Core/Models/Pieces/Elephant.h"
#include "CChess/Core/Models/Pieces/General.h"
#include "CChess/Core/Models/Pieces/Horse.h"
#include "CChess/Core/Models/Pieces/Rook.h"
#include "CChess/Core/Models/Pieces/Soldier.h"
#include "CChess/Core/Models/Rule.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"

namespace CChess::Core {
namespace {

constexpr PieceColor Red = PieceColor::Red;
constexpr PieceColor Black = PieceColor::Black;

using Factory = std::function<std::shared_ptr<Piece>(PieceColor)>;

template <class T>
Factory Make() {
    return [](PieceColor color) { return std::make_shared<T>(color); };
}

// Whether a piece of the kind accepts the displacement between two square texts.
bool Accepts(const Piece& piece, const char* from, const char* to) {
    return piece.IsValidMovement(false, NotationUtils::RowIndex(std::string_view(from)),
                                 NotationUtils::ColumnIndex(std::string_view(from)),
                                 NotationUtils::RowIndex(std::string_view(to)),
                                 NotationUtils::ColumnIndex(std::string_view(to)));
}

struct MovementCase {
    const char* kind;
    Factory make;
    PieceColor color;
    const char* from;
    const char* to;
    bool accepted;
};

TEST(Piece, DisplacementRulesOfEachKind) {
    const MovementCase cases[] = {
        {"Rook", Make<Rook>(), Red, "a0", "a9", true},
        {"Rook", Make<Rook>(), Red, "a0", "i0", true},
        {"Rook", Make<Rook>(), Red, "e4", "e4", true},  // zero displacement: the board refuses it earlier
        {"Rook", Make<Rook>(), Red, "a0", "b1", false},
        {"Cannon", Make<Cannon>(), Black, "h7", "h0", true},
        {"Cannon", Make<Cannon>(), Black, "h7", "g6", false},
        {"Horse", Make<Horse>(), Red, "b0", "a2", true},
        {"Horse", Make<Horse>(), Red, "b0", "c2", true},
        {"Horse", Make<Horse>(), Red, "b0", "d1", true},
        {"Horse", Make<Horse>(), Red, "e4", "d6", true},
        {"Horse", Make<Horse>(), Red, "e4", "c5", true},
        {"Horse", Make<Horse>(), Red, "e4", "g3", true},
        {"Horse", Make<Horse>(), Red, "e4", "f2", true},
        {"Horse", Make<Horse>(), Red, "e4", "e6", false},
        {"Horse", Make<Horse>(), Red, "e4", "g6", false},
        {"Horse", Make<Horse>(), Red, "e4", "f5", false},
        {"Elephant", Make<Elephant>(), Red, "c0", "e2", true},
        {"Elephant", Make<Elephant>(), Red, "c0", "a2", true},
        {"Elephant", Make<Elephant>(), Red, "e2", "c0", true},
        {"Elephant", Make<Elephant>(), Red, "e2", "g0", true},
        {"Elephant", Make<Elephant>(), Red, "c0", "c2", false},
        {"Elephant", Make<Elephant>(), Red, "c0", "d1", false},
        {"Elephant", Make<Elephant>(), Red, "c0", "g4", false},
        {"Advisor", Make<Advisor>(), Red, "d0", "e1", true},
        {"Advisor", Make<Advisor>(), Red, "e1", "d2", true},
        {"Advisor", Make<Advisor>(), Red, "e1", "f0", true},
        {"Advisor", Make<Advisor>(), Red, "d0", "d1", false},
        {"Advisor", Make<Advisor>(), Red, "d0", "f2", false},
        {"General", Make<General>(), Red, "e0", "e1", true},
        {"General", Make<General>(), Red, "e0", "d0", true},
        {"General", Make<General>(), Red, "e0", "f0", true},
        {"General", Make<General>(), Red, "e1", "e0", true},
        {"General", Make<General>(), Red, "e0", "d1", false},
        {"General", Make<General>(), Red, "e0", "e2", false},
        {"Soldier", Make<Soldier>(), Red, "e3", "e4", true},
        {"Soldier", Make<Soldier>(), Red, "e3", "d3", false},
        {"Soldier", Make<Soldier>(), Red, "e3", "f3", false},
        {"Soldier", Make<Soldier>(), Red, "e3", "e2", false},
        {"Soldier", Make<Soldier>(), Red, "e5", "e6", true},
        {"Soldier", Make<Soldier>(), Red, "e5", "d5", true},
        {"Soldier", Make<Soldier>(), Red, "e5", "f5", true},
        {"Soldier", Make<Soldier>(), Red, "e5", "e4", false},
        {"Soldier", Make<Soldier>(), Red, "e4", "d4", false},  // on its own bank of the river
        {"Soldier", Make<Soldier>(), Black, "e6", "e5", true},
        {"Soldier", Make<Soldier>(), Black, "e6", "d6", false},
        {"Soldier", Make<Soldier>(), Black, "e6", "e7", false},
        {"Soldier", Make<Soldier>(), Black, "e5", "d5", false},
        {"Soldier", Make<Soldier>(), Black, "e4", "e3", true},
        {"Soldier", Make<Soldier>(), Black, "e4", "d4", true},
        {"Soldier", Make<Soldier>(), Black, "e4", "f4", true},
        {"Soldier", Make<Soldier>(), Black, "e4", "e5", false},
    };
    for (const auto& c : cases) {
        const auto piece = c.make(c.color);
        EXPECT_EQ(Accepts(*piece, c.from, c.to), c.accepted)
            << EnumUtils::ToString(c.color) << ' ' << c.kind << ' ' << c.from << " to " << c.to;
    }
}

TEST(Piece, RulesNeverLookAtTheBoardEdge) {
    // A horse on b0 also accepts (-2, +1): only the board rejects targets off the board.
    EXPECT_TRUE(Horse(Red).IsValidMovement(false, 0, 1, 1, -1));
    EXPECT_TRUE(Rook(Red).IsValidMovement(false, 0, 0, 0, 42));
}

// The displacements each kind accepts, worked out in 64 bits from the rules of the game, independently
// of the predicates under test.
bool ReferenceAccepts(std::int32_t kind, PieceColor color, std::int64_t startRow, std::int64_t startColumn,
                      std::int64_t endRow, std::int64_t endColumn) {
    const std::int64_t dx = endColumn - startColumn;
    const std::int64_t dy = endRow - startRow;
    const std::int64_t ax = dx < 0 ? -dx : dx;
    const std::int64_t ay = dy < 0 ? -dy : dy;
    switch (kind) {
        case 0:  // Rook
        case 5:  // Cannon
            return dx == 0 || dy == 0;
        case 1:
            return (ax == 1 && ay == 2) || (ax == 2 && ay == 1);
        case 2:
            return ax == 2 && ay == 2;
        case 3:
            return ax == 1 && ay == 1;
        case 4:
            return ax + ay == 1;
        default: {
            const bool red = color == PieceColor::Red;
            const bool forward = dx == 0 && dy == (red ? 1 : -1);
            const bool crossed = red ? startRow > 4 : startRow < 5;
            return forward || (crossed && dy == 0 && ax == 1);
        }
    }
}

TEST(Piece, ExtremeCoordinatesAreJudgedWithoutOverflow) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int32_t values[] = {kMin, kMin + 1, kMin + 2, -2, -1, 0, 1, 2, 4, 5, kMax - 2, kMax - 1, kMax};
    const Factory kinds[] = {Make<Rook>(),    Make<Horse>(),  Make<Elephant>(), Make<Advisor>(),
                             Make<General>(), Make<Cannon>(), Make<Soldier>()};
    for (std::int32_t kind = 0; kind < 7; ++kind) {
        for (const PieceColor color : {Red, Black}) {
            const auto piece = kinds[kind](color);
            int mismatches = 0;
            for (const std::int32_t startRow : values) {
                for (const std::int32_t startColumn : values) {
                    for (const std::int32_t endRow : values) {
                        for (const std::int32_t endColumn : values) {
                            const bool expected =
                                ReferenceAccepts(kind, color, startRow, startColumn, endRow, endColumn);
                            if (piece->IsValidMovement(false, startRow, startColumn, endRow, endColumn) !=
                                expected) {
                                ADD_FAILURE() << piece->ToString() << " (" << startRow << ", " << startColumn
                                              << ") to (" << endRow << ", " << endColumn << ")";
                                if (++mismatches == 5) {
                                    return;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    // The case found by review: a horse far along row 0 is not a horse's jump away from a0.
    EXPECT_FALSE(Horse(Red).IsValidMovement(false, 0, kMax, 0, 0));
    EXPECT_FALSE(Elephant(Black).IsValidMovement(false, kMin, kMin, kMax, kMax));
    EXPECT_TRUE(Rook(Red).IsValidMovement(false, kMin, 0, kMax, 0));
}

TEST(Piece, RulesAreTriedInTheOrderOfTheTables) {
    // The first condition of each horse rule is the column step, the second the row step.
    const Horse horse(Red);
    ASSERT_EQ(horse.MoveRules().size(), 8u);
    const Movement up{false, 4, 4, 5, 6};  // (+1, +2): rule 1 only
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(horse.MoveRules()[i].Validate(up), i == 0) << "rule " << i + 1;
    }

    const Soldier soldier(Black);
    ASSERT_EQ(soldier.MoveRules().size(), 6u);
    const Movement blackForward{false, 4, 6, 4, 5};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(soldier.MoveRules()[i].Validate(blackForward), i == 3) << "rule " << i + 1;
    }

    struct Count {
        std::shared_ptr<Piece> piece;
        std::size_t rules;
    };
    const Count counts[] = {{std::make_shared<Rook>(Red), 2},
                            {std::make_shared<Cannon>(Red), 2},
                            {std::make_shared<Elephant>(Red), 2},
                            {std::make_shared<Advisor>(Red), 4},
                            {std::make_shared<General>(Red), 4}};
    for (const auto& c : counts) {
        EXPECT_EQ(c.piece->MoveRules().size(), c.rules) << c.piece->ToString();
    }
    for (const auto& c : counts) {
        for (const Rule& rule : c.piece->MoveRules()) {
            EXPECT_EQ(rule.Id(), 0);
        }
    }
}

TEST(Piece, DisplacementConditionsAreSharedPerKindColourConditionsPerSoldier) {
    const Horse first(Red);
    const Horse second(Black);
    for (std::size_t i = 0; i < first.MoveRules().size(); ++i) {
        EXPECT_EQ(first.MoveRules()[i].Predicates(), second.MoveRules()[i].Predicates());
    }
    // Rook and Cannon have the same rules but each kind has its own conditions.
    EXPECT_NE(Rook(Red).MoveRules()[0].Predicates()[0], Cannon(Red).MoveRules()[0].Predicates()[0]);
    // So do the kinds that step alike: the Advisor's and the General's first rules both begin with
    // a step of one column to the right.
    EXPECT_NE(Advisor(Red).MoveRules()[0].Predicates()[0], General(Red).MoveRules()[0].Predicates()[0]);

    const Soldier red(Red);
    const Soldier alsoRed(Red);
    EXPECT_NE(red.MoveRules()[0].Predicates()[0], alsoRed.MoveRules()[0].Predicates()[0]);
    EXPECT_EQ(red.MoveRules()[0].Predicates()[1], alsoRed.MoveRules()[0].Predicates()[1]);
}

TEST(Piece, AreasOfEachKind) {
    struct Case {
        Factory make;
        PieceColor color;
        const char* square;
        bool inside;
    };
    const Case cases[] = {
        {Make<Rook>(), Red, "e9", true},       {Make<Horse>(), Black, "a0", true},
        {Make<Cannon>(), Red, "i9", true},     {Make<Soldier>(), Red, "e0", true},
        {Make<Elephant>(), Red, "e4", true},   {Make<Elephant>(), Red, "e5", false},
        {Make<Elephant>(), Black, "e5", true}, {Make<Elephant>(), Black, "e4", false},
        {Make<Advisor>(), Red, "d0", true},    {Make<Advisor>(), Red, "e1", true},
        {Make<Advisor>(), Red, "d1", true},    {Make<Advisor>(), Red, "f2", true},
        {Make<Advisor>(), Red, "c0", false},   {Make<Advisor>(), Red, "e3", false},
        {Make<Advisor>(), Red, "e8", false},   {Make<Advisor>(), Black, "e8", true},
        {Make<General>(), Red, "f2", true},    {Make<General>(), Red, "g1", false},
        {Make<General>(), Black, "d7", true},  {Make<General>(), Black, "d6", false},
        {Make<General>(), Black, "e0", false},
    };
    for (const auto& c : cases) {
        const auto piece = c.make(c.color);
        const auto square = std::string_view(c.square);
        EXPECT_EQ(piece->IsValidArea(NotationUtils::ColumnIndex(square), NotationUtils::RowIndex(square)),
                  c.inside)
            << piece->ToString() << " on " << c.square;
    }
}

TEST(Piece, NamesLettersAndEnums) {
    struct Case {
        std::shared_ptr<Piece> piece;
        const char* name;
        const char* letter;
        PieceEnum value;
    };
    const Case cases[] = {
        {std::make_shared<Rook>(Red), "Red Rook", "R", PieceEnum::RedRook},
        {std::make_shared<Horse>(Red), "Red Horse", "N", PieceEnum::RedHorse},
        {std::make_shared<Elephant>(Black), "Black Elephant", "B", PieceEnum::BlackElephant},
        {std::make_shared<Advisor>(Black), "Black Advisor", "A", PieceEnum::BlackAdviser},
        {std::make_shared<General>(Black), "Black General", "K", PieceEnum::BlackGeneral},
        {std::make_shared<Cannon>(Black), "Black Cannon", "C", PieceEnum::BlackCannon},
        {std::make_shared<Soldier>(Red), "Red Soldier", "P", PieceEnum::RedSoldier},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.piece->ToString(), c.name);
        EXPECT_EQ(c.piece->Letter(), c.letter);
        EXPECT_EQ(EnumUtils::PieceEnumFromPiece(c.piece), c.value) << c.name;
    }
    EXPECT_EQ(EnumUtils::PieceEnumFromPiece(std::shared_ptr<Piece>()), PieceEnum::None);
    EXPECT_EQ(static_cast<int>(EnumUtils::PieceEnumFromPiece(std::make_shared<Advisor>(Black))), 11);
}

TEST(Rule, ValidatesWhenEveryConditionHoldsAndStopsAtTheFirstFalse) {
    int calls = 0;
    const auto counting = [&calls](bool answer) {
        return std::make_shared<const Predicate>([&calls, answer](const Movement&) {
            ++calls;
            return answer;
        });
    };
    const Movement any{};
    EXPECT_TRUE(Rule({}).Validate(any));
    EXPECT_TRUE(Rule({counting(true), counting(true)}).Validate(any));
    EXPECT_EQ(calls, 2);

    calls = 0;
    EXPECT_FALSE(Rule({counting(false), counting(true)}).Validate(any));
    EXPECT_EQ(calls, 1);

    Rule withId(7, {});
    EXPECT_EQ(withId.Id(), 7);
    withId.Id(9);
    EXPECT_EQ(withId.Id(), 9);
    EXPECT_EQ(Rule({}).Id(), 0);
}

}  // namespace
}  // namespace CChess::Core
