#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "RulesTestSupport.h"

namespace CChess::Core {
namespace {

using Testing::LogCapture;
using Testing::TestBoard;

constexpr PieceColor Red = PieceColor::Red;
constexpr PieceColor Black = PieceColor::Black;
constexpr MoveValidateEnum Legal = MoveValidateEnum::LegalMove;
constexpr MoveValidateEnum Invalid = MoveValidateEnum::InvalidMove;
constexpr MoveValidateEnum Suicide = MoveValidateEnum::SuicideMove;

// Black to move is checkmated with every Black piece still on the board: the horse on d7 and the rook
// on e5 both give check, and no single move answers both.
constexpr const char* kMate = "rnbakabnr/9/1c1N3c1/p1p3p1p/4R4/9/P1P1P1P1P/1C5C1/9/2BAKABNR";
// Black to move is not in check and has no legal move.
constexpr const char* kStalemate = "4k4/R8/9/9/9/9/9/9/3R1R3/3K5";

int Col(const char* square) {
    return NotationUtils::ColumnIndex(std::string_view(square));
}
int Row(const char* square) {
    return NotationUtils::RowIndex(std::string_view(square));
}

MoveValidation Check(Board& board, const char* move, PieceColor color) {
    const std::string text(move);
    const auto [from, to] = NotationUtils::SplitMoveString(text);
    return board.CheckLegalMove(Col(from.c_str()), Row(from.c_str()), Col(to.c_str()), Row(to.c_str()),
                                color);
}

std::unique_ptr<Board> Quietly(const char* placement) {
    LogCapture quiet;
    return Board::NewGameBoard(placement);
}

struct VerdictCase {
    const char* move;
    PieceColor color;
    MoveValidateEnum verdict;
    const char* description;
    bool captured;
};

TEST(CheckLegalMove, StartPositionVerdictsAndTexts) {
    const VerdictCase cases[] = {
        {"b0a2", Red, Legal, "The movement is correct.", false},
        {"b0c2", Red, Legal, "The movement is correct.", false},
        {"b0d1", Red, Invalid, "Not FREE PATH from b0 to d1 for Red Horse.", false},
        {"h2h9", Red, Legal, "The movement is correct.", true},
        {"h2h7", Red, Invalid, "Not FREE PATH from h2 to h7 for Red Cannon.", false},
        {"h2h1", Red, Legal, "The movement is correct.", false},
        {"h2h6", Red, Legal, "The movement is correct.", false},
        {"h2h0", Red, Invalid, "There is already present a Red piece at position h0", false},
        {"a0a3", Red, Invalid, "There is already present a Red piece at position a3", false},
        {"a0a4", Red, Invalid, "Not FREE PATH from a0 to a4 for Red Rook.", false},
        {"a0c0", Red, Invalid, "Not FREE PATH from a0 to c0 for Red Rook.",
         false},  // blocked before own piece
        {"e3d3", Red, Invalid, "The Red Soldier at position e3 cannot move to d3", false},
        {"d0d1", Red, Invalid, "The Red Advisor at position d0 cannot move to d1", false},
        {"d0d3", Red, Invalid, "Position d3 is NOT a valid area of Red Advisor", false},  // area before rules
        {"g0e2", Red, Legal, "The movement is correct.", false},
        {"e0e1", Red, Legal, "The movement is correct.", false},
        {"e0e2", Red, Invalid, "The Red General at position e0 cannot move to e2", false},
        {"a9a8", Red, Invalid, "The piece selected has wrong color.", false},
        {"a0a1", Black, Invalid, "The piece selected has wrong color.", false},
        {"e3e3", Red, Invalid, "Current position e3 and target position e3 are equals.", false},
        {"e4e5", Red, Invalid, "The piece was not found at position e4", false},
        {"h7h0", Black, Legal, "The movement is correct.", true},
        {"b9c7", Black, Legal, "The movement is correct.", false},
        {"c9e7", Black, Legal, "The movement is correct.", false},
        {"e6e5", Black, Legal, "The movement is correct.", false},
        {"e6e7", Black, Invalid, "The Black Soldier at position e6 cannot move to e7", false},
    };
    const auto board = Board::NewGameBoard();
    for (const auto& c : cases) {
        const MoveValidation verdict = Check(*board, c.move, c.color);
        EXPECT_EQ(verdict.MoveValidate, c.verdict) << c.move;
        EXPECT_EQ(verdict.Description, c.description) << c.move;
        EXPECT_EQ(verdict.CapturedOpponent, c.captured) << c.move;
        EXPECT_EQ(verdict.threatPosition, std::make_pair(-1, -1)) << c.move;
    }
}

TEST(CheckLegalMove, TargetsOffTheBoardAreRefusedFirst) {
    const auto board = Board::NewGameBoard();
    // Even from an empty source point, and even from a source point off the board.
    const int targets[][2] = {{0, 10}, {-1, 0}, {9, 0}, {0, -1}, {100000, -100000}};
    for (const auto& t : targets) {
        for (const int sourceColumn : {0, 4, 42}) {
            const MoveValidation verdict = board->CheckLegalMove(sourceColumn, 0, t[0], t[1], Red);
            EXPECT_EQ(verdict.MoveValidate, Invalid);
            EXPECT_EQ(verdict.Description, "Target position is out of the bounds.");
        }
    }
}

TEST(CheckLegalMove, ASourcePointOffTheBoardThrows) {
    const auto board = Board::NewGameBoard();
    EXPECT_THROW(board->CheckLegalMove(9, 0, 0, 0, Red), std::out_of_range);
    EXPECT_THROW(board->CheckLegalMove(0, -1, 0, 0, Red), std::out_of_range);
    EXPECT_THROW(board->CheckLegalMove(-2147483647 - 1, 10, 4, 4, Black), std::out_of_range);
}

TEST(CheckLegalMove, MovingTheOnlyPieceBetweenTheGeneralsIsSuicide) {
    const auto board = Quietly("4k4/9/9/9/9/4R4/9/9/9/4K4");
    const MoveValidation off = Check(*board, "e4d4", Red);
    EXPECT_EQ(off.MoveValidate, Suicide);
    EXPECT_EQ(off.Description, "Red King is checked when play this move");
    EXPECT_EQ(off.threatPosition, std::make_pair(9, 4));
    EXPECT_FALSE(off.CapturedOpponent);

    EXPECT_EQ(Check(*board, "e4e8", Red).MoveValidate, Legal);  // stays on the column
    const MoveValidation black = Check(*Quietly("4k4/9/9/9/4r4/9/9/9/9/4K4"), "e5a5", Black);
    EXPECT_EQ(black.Description, "Black King is checked when play this move");
    EXPECT_EQ(black.threatPosition, std::make_pair(0, 4));
}

TEST(CheckLegalMove, APinnedHorseReportsThePinningRook) {
    const auto board = Quietly("3k5/9/4r4/9/9/9/9/9/4N4/4K4");
    const MoveValidation verdict = Check(*board, "e1d3", Red);
    EXPECT_EQ(verdict.MoveValidate, Suicide);
    EXPECT_EQ(verdict.threatPosition, std::make_pair(7, 4));
    // A later legal verdict carries no threat, although the board still remembers the last one.
    EXPECT_EQ(Check(*board, "e0f0", Red).threatPosition, std::make_pair(-1, -1));
}

TEST(CheckLegalMove, AMovingGeneralIsJudgedOnItsNewPoint) {
    // The Generals face each other already; a rook watches the d file.
    const auto board = Quietly("4k4/9/9/9/3r5/9/9/9/9/4K4");
    const VerdictCase cases[] = {
        {"e0d0", Red, Suicide, "Red King is checked when play this move", false},
        {"e0e1", Red, Suicide, "Red King is checked when play this move", false},
        {"e0f0", Red, Legal, "The movement is correct.", false},
    };
    for (const auto& c : cases) {
        const MoveValidation verdict = Check(*board, c.move, c.color);
        EXPECT_EQ(verdict.MoveValidate, c.verdict) << c.move;
        EXPECT_EQ(verdict.Description, c.description) << c.move;
    }
    EXPECT_EQ(Check(*board, "e0d0", Red).threatPosition, std::make_pair(5, 3));
    EXPECT_EQ(Check(*board, "e0e1", Red).threatPosition, std::make_pair(9, 4));
}

TEST(CheckLegalMove, CapturingTheCheckingPieceIsLegal) {
    const auto board = Quietly("4k4/9/9/9/9/9/9/9/4r4/3K5");
    EXPECT_EQ(Check(*board, "d0d1", Red).MoveValidate, Suicide);  // the rook also guards d1
    const MoveValidation verdict = Check(*board, "d0e0", Red);
    EXPECT_EQ(verdict.MoveValidate, Suicide);  // into the rook's column
    const auto rookTaker = Quietly("3k5/9/9/9/9/9/9/9/4r4/4K4");
    const MoveValidation capture = Check(*rookTaker, "e0e1", Red);
    EXPECT_EQ(capture.MoveValidate, Legal);
    EXPECT_TRUE(capture.CapturedOpponent);
}

TEST(CheckLegalMove, WithoutTheMoversGeneralItLogsAndCallsTheMoveLegal) {
    const auto board = Quietly("4k4/9/9/9/9/9/9/9/9/R8");
    LogCapture log;
    const MoveValidation verdict = Check(*board, "a0a1", Red);
    EXPECT_EQ(verdict.MoveValidate, Legal);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Error);
    EXPECT_EQ(log.lines[0].second, "ERROR: No king square found!");
    EXPECT_EQ(board->PositionFEN(), "4k4/9/9/9/9/9/9/9/9/R8");
}

TEST(CheckLegalMove, NeverChangesThePosition) {
    for (const char* placement : {"", kMate, "4k4/9/9/9/3r5/9/9/9/9/4K4"}) {
        const auto board = Quietly(placement);
        const std::string before = board->PositionFEN();
        const Board::Grid grid = board->Positions();  // the same piece objects must stay on the same points
        for (int from = 0; from < 90; ++from) {
            for (int to = 0; to < 90; ++to) {
                for (const PieceColor color : {Red, Black}) {
                    board->CheckLegalMove(from % 9, from / 9, to % 9, to / 9, color);
                }
            }
        }
        EXPECT_EQ(board->PositionFEN(), before);
        EXPECT_EQ(board->Positions(), grid);
    }
}

int CountLegalMoves(Board& board, PieceColor color) {
    int count = 0;
    for (int from = 0; from < 90; ++from) {
        const auto piece = board.GetPiece(from % 9, from / 9);
        if (!piece || piece->Color() != color) {
            continue;
        }
        for (int to = 0; to < 90; ++to) {
            count += board.CheckLegalMove(from % 9, from / 9, to % 9, to / 9, color).MoveValidate == Legal;
        }
    }
    return count;
}

TEST(LegalMoves, TheStartPositionHas44MovesForEachSide) {
    const auto board = Board::NewGameBoard();
    EXPECT_EQ(CountLegalMoves(*board, Red), 44);
    EXPECT_EQ(CountLegalMoves(*board, Black), 44);
}

// Leaf count of the legal-move tree. Each node gets its own board: the history keeps one move per side,
// so a board can take back only the move made at its own level.
long Perft(const std::string& placement, PieceColor side, int depth) {
    const auto board = Quietly(placement.c_str());
    long leaves = 0;
    for (int from = 0; from < 90; ++from) {
        const auto piece = board->GetPiece(from % 9, from / 9);
        if (!piece || piece->Color() != side) {
            continue;
        }
        for (int to = 0; to < 90; ++to) {
            // The piece's own rules first (the check's steps 5 and 6, without building a description):
            // most targets fail them, and the test would otherwise spend seconds on refusals.
            const bool fits = piece->IsValidArea(to % 9, to / 9) &&
                              piece->IsValidMovement(false, from / 9, from % 9, to / 9, to % 9);
            if (!fits ||
                board->CheckLegalMove(from % 9, from / 9, to % 9, to / 9, side).MoveValidate != Legal) {
                continue;
            }
            if (depth == 1) {
                ++leaves;
                continue;
            }
            board->MakeMove(NotationUtils::BoardPos(from % 9, from / 9),
                            NotationUtils::BoardPos(to % 9, to / 9));
            leaves += Perft(board->PositionFEN(), side == Red ? Black : Red, depth - 1);
            board->UndoMove(side);
        }
    }
    return leaves;
}

TEST(LegalMoves, TheMoveTreeOfTheStartMatchesThePublishedCounts) {
    const std::string start = Board::NewGameBoard()->PositionFEN();
    EXPECT_EQ(Perft(start, Red, 1), 44);
    EXPECT_EQ(Perft(start, Red, 2), 1920);
    EXPECT_EQ(Perft(start, Red, 3), 79666);
}

struct EndCase {
    const char* placement;
    PieceColor color;
    bool anyMove;
    bool inCheck;
};

TEST(HasAnyLegalMove, FalseForCheckmateAndForStalemate) {
    const EndCase cases[] = {
        {"", Red, true, false},
        {"", Black, true, false},
        {kMate, Black, false, true},
        {kMate, Red, true, false},
        {kStalemate, Black, false, false},
        {"R2k5/R8/9/9/9/9/9/9/9/4K4", Black, false, true},
        {"4k4/9/9/9/9/9/9/9/4r4/3K5", Red, false, false},  // both steps of the General are guarded
    };
    for (const auto& c : cases) {
        const auto board = Quietly(c.placement);
        EXPECT_EQ(board->HasAnyLegalMove(c.color), c.anyMove) << c.placement;
        EXPECT_EQ(board->IsKingChecked(c.color), c.inCheck) << c.placement;
        EXPECT_EQ(CountLegalMoves(*board, c.color) > 0, c.anyMove) << c.placement;
    }
}

TEST(IsKingChecked, FacingGeneralsCountAsCheckAndAMissingGeneralAsNone) {
    EXPECT_TRUE(Quietly("4k4/9/9/9/9/9/9/9/9/4K4")->IsKingChecked(Red));
    EXPECT_TRUE(Quietly("4k4/9/9/9/9/9/9/9/9/4K4")->IsKingChecked(Black));
    EXPECT_FALSE(Quietly("4k4/9/9/9/9/4P4/9/9/9/4K4")->IsKingChecked(Red));
    EXPECT_FALSE(Quietly("4k4/9/9/9/9/9/9/9/9/3K5")->IsKingChecked(Red));
    EXPECT_FALSE(Quietly("4k4/9/9/9/9/9/9/9/9/9")->IsKingChecked(Red));
    EXPECT_FALSE(Quietly("4r4/9/9/9/9/9/9/9/9/4K4")->IsKingChecked(Black));
    // Without the other General there is nothing to face: only real attacks count.
    EXPECT_FALSE(Quietly("9/9/9/9/9/9/9/9/9/4K4")->IsKingChecked(Red));
    EXPECT_TRUE(Quietly("4r4/9/9/9/9/9/9/9/9/4K4")->IsKingChecked(Red));
}

TEST(IsKingChecked, ACannonAttacksOverExactlyOneScreen) {
    struct Case {
        const char* placement;
        bool checked;
    };
    const Case cases[] = {
        {"3k5/9/9/9/4c4/9/9/9/9/4K4", false},      // no screen
        {"3k5/9/9/9/4c4/9/9/4P4/9/4K4", true},     // own soldier as screen
        {"3k5/9/9/9/4c4/9/9/4p4/9/4K4", true},     // the cannon's own soldier as screen
        {"3k5/9/9/9/4c4/4p4/9/4P4/9/4K4", false},  // two screens
        {"3k5/9/9/9/9/9/9/9/9/c2PK4", true},       // along the rank
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Quietly(c.placement)->IsKingChecked(Red), c.checked) << c.placement;
    }
}

TEST(PathTests, LegsEyesLinesAndScreens) {
    LogCapture quiet;
    const auto board = TestBoard::FromFen("9/9/9/9/9/3n5/3P5/9/4C1p1c/9");
    // Row 3: red soldier d3. Row 4: black horse d4. Row 1: red cannon e1, black soldier g1, black cannon i1.
    struct Case {
        const char* move;
        bool free;
    };
    const Case cases[] = {
        {"d4c2", false},                                   // horse leg d3 holds the soldier
        {"d4e2", false}, {"d4b5", true},                   // leg c4 is empty
        {"d4f3", true},  {"d4e6", true},  {"e1e9", true},  // cannon, no capture, nothing between
        {"e1h1", false},                                   // no capture over a screen
        {"e1i1", true},                                    // capture over exactly one screen (g1)
        {"e1g1", false},                                   // capture with no screen
        {"i1a1", false},                                   // two pieces between
        {"i1c1", false}, {"d3d9", false},                  // straight walk meets the horse
        {"d3a0", true},                                    // diagonal walk reaches the target
        {"d3e5", false},                                   // points that share no line are never free
    };
    for (const auto& c : cases) {
        const std::string text(c.move);
        const auto [from, to] = NotationUtils::SplitMoveString(text);
        EXPECT_EQ(board->isFreePath(Col(from.c_str()), Row(from.c_str()), Col(to.c_str()), Row(to.c_str())),
                  c.free)
            << c.move;
    }
    // Off the board nothing is free, and the walk never leaves the grid.
    EXPECT_FALSE(board->isFreePath(3, 3, 3, 12));
    EXPECT_FALSE(board->isFreePath(-1, 0, 3, 0));
    EXPECT_FALSE(board->isFreePath(4, 1, 4, -2147483647 - 1));
    // A horse (d4) and a cannon (e1) asked about targets at the ends of the 32-bit range.
    for (const std::int32_t far :
         {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        EXPECT_FALSE(board->isFreePath(3, 4, far, 4)) << far;
        EXPECT_FALSE(board->isFreePath(3, 4, 3, far)) << far;
        EXPECT_FALSE(board->isFreePath(3, 4, far, far)) << far;
        EXPECT_FALSE(board->isFreePath(4, 1, far, 1)) << far;
    }
}

TEST(SuicideTest, RevertsTheTrialMoveAndRemembersTheAttacker) {
    LogCapture quiet;
    const auto board = TestBoard::FromFen("3k5/9/4r4/9/9/9/9/9/4N4/4K4");
    const auto horse = board->GetPiece(4, 1);
    EXPECT_TRUE(board->isSuicideMove(4, 1, 3, 3, Red));
    EXPECT_EQ(board->ThreatPos(), std::make_pair(7, 4));
    EXPECT_EQ(board->GetPiece(4, 1), horse);
    EXPECT_EQ(board->GetPiece(3, 3), nullptr);
    // The remembered attacker stays when a later test finds none.
    EXPECT_FALSE(board->IsKingChecked(Red));
    EXPECT_EQ(board->ThreatPos(), std::make_pair(7, 4));
}

}  // namespace
}  // namespace CChess::Core
