#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Models/Pieces/Cannon.h"
#include "CChess/Core/Models/Pieces/General.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "RulesTestSupport.h"

namespace CChess::Core {
namespace {

using Testing::LogCapture;
using Testing::TestBoard;

const std::string kStart(FENUtils::DEFAULT_START_POS_FEN);

TEST(BoardSetUp, DefaultIsTheStandardStartPosition) {
    for (const char* text : {"", static_cast<const char*>(nullptr)}) {
        LogCapture log;
        const auto board = text ? Board::NewGameBoard(text) : Board::NewGameBoard();
        EXPECT_EQ(board->CountPiece(), 32);
        EXPECT_EQ(board->PositionFEN(), kStart);
        EXPECT_EQ(board->GetKingSquare(PieceColor::Red), "e0");
        EXPECT_EQ(board->GetKingSquare(PieceColor::Black), "e9");
        EXPECT_FALSE(board->CanUndoMove());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].first, LogLevel::Info);
        EXPECT_EQ(log.lines[0].second, "Board: initDefaultGame");
    }
}

TEST(BoardSetUp, DefaultPlacesEachKindOnItsPoints) {
    const auto board = Board::NewGameBoard();
    struct Case {
        int column, row;
        PieceEnum piece;
    };
    const Case cases[] = {
        {0, 0, PieceEnum::RedRook},       {1, 0, PieceEnum::RedHorse},     {2, 0, PieceEnum::RedElephant},
        {3, 0, PieceEnum::RedAdviser},    {4, 0, PieceEnum::RedGeneral},   {7, 2, PieceEnum::RedCannon},
        {8, 3, PieceEnum::RedSoldier},    {8, 9, PieceEnum::BlackRook},    {7, 9, PieceEnum::BlackHorse},
        {6, 9, PieceEnum::BlackElephant}, {5, 9, PieceEnum::BlackAdviser}, {1, 7, PieceEnum::BlackCannon},
        {0, 6, PieceEnum::BlackSoldier},  {4, 4, PieceEnum::None},         {1, 3, PieceEnum::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnumUtils::PieceEnumFromPiece(board->GetPiece(c.column, c.row)), c.piece)
            << c.column << ',' << c.row;
    }
}

TEST(BoardSetUp, FromPlacementLogsTheTextAndPlacesItsPieces) {
    LogCapture log;
    const auto board = Board::NewGameBoard("4k4/9/9/9/9/9/9/9/9/4K4");
    EXPECT_EQ(board->CountPiece(), 2);
    EXPECT_EQ(EnumUtils::PieceEnumFromPiece(board->GetPiece(4, 9)), PieceEnum::BlackGeneral);
    EXPECT_EQ(EnumUtils::PieceEnumFromPiece(board->GetPiece(4, 0)), PieceEnum::RedGeneral);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Info);
    EXPECT_EQ(log.lines[0].second, "Board: initGameWithFen: 4k4/9/9/9/9/9/9/9/9/4K4");
}

TEST(BoardSetUp, ReadsLenientlyAsFarAsThePlacementGoes) {
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"9/9/9/9/9/9/9/9/9/4K4", "9/9/9/9/9/9/9/9/9/4K4"},
        {"x8/9/9/9/9/9/9/9/9/4K4", "9/9/9/9/9/9/9/9/9/4K4"},  // x places nothing but takes a point
        {"xk7", "1k7/9/9/9/9/9/9/9/9/9"},                     // fewer ranks leave the rest empty
        {"k/K", "k8/K8/9/9/9/9/9/9/9/9"},                     // short ranks too
        {"Hh", "9/9/9/9/9/9/9/9/9/9"},                        // no alternative letters
        {"0k", "k8/9/9/9/9/9/9/9/9/9"},                       // 0 advances by nothing
        {"54/63/9/9/9/9/9/9/9/9", "9/9/9/9/9/9/9/9/9/9"},     // runs may be split
        {"8xx/9/9/9/9/9/9/9/9/9", "9/9/9/9/9/9/9/9/9/9"},     // unknown letters off the edge are fine
        {"9/9/9/9/9/9/9/9/9/9/xxx", "9/9/9/9/9/9/9/9/9/9"},   // as are unknown letters on an 11th rank
    };
    for (const auto& c : cases) {
        LogCapture quiet;
        EXPECT_EQ(Board::NewGameBoard(c.text)->PositionFEN(), c.written) << c.text;
    }
}

TEST(BoardSetUp, APieceOffTheBoardThrowsAndKeepsThePiecesBeforeIt) {
    const char* const offBoard[] = {"9R", "9/9/9/9/9/9/9/9/9/9/K", "rnbakabnrr", "99999999999999k"};
    for (const char* text : offBoard) {
        LogCapture quiet;
        EXPECT_THROW(Board::NewGameBoard(text), std::out_of_range) << text;
    }
    LogCapture quiet;
    TestBoard board;
    EXPECT_THROW(board.initGame("k8/9/9/9/9/9/9/9/9/4K4R"), std::out_of_range);
    EXPECT_EQ(board.PositionFEN(), "k8/9/9/9/9/9/9/9/9/4K4");
}

TEST(BoardSetUp, WritingAndReadingTheStartAgreeBothWays) {
    LogCapture quiet;
    const auto board = Board::NewGameBoard(kStart);
    EXPECT_EQ(board->PositionFEN(), kStart);
    EXPECT_EQ(board->CountPiece(), 32);
    const std::string middleGame = "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/9/P1P1P1P1P/1CN3NC1/9/R1BAKAB1R";
    EXPECT_EQ(Board::NewGameBoard(middleGame)->PositionFEN(), middleGame);
}

TEST(BoardGrid, PositionsIsTheGridItselfAndGetPieceChecksBounds) {
    const auto board = Board::NewGameBoard();
    EXPECT_EQ(board->Positions()[2][7], board->GetPiece(7, 2));
    EXPECT_NE(dynamic_cast<Cannon*>(board->Positions()[2][7].get()), nullptr);
    const auto* grid = &board->Positions();
    board->MakeMove("h2", "e2");
    EXPECT_EQ(grid, &board->Positions());
    EXPECT_EQ((*grid)[2][7], nullptr);
    EXPECT_NE((*grid)[2][4], nullptr);

    for (const auto& [column, row] :
         {std::pair{-1, 0}, std::pair{9, 0}, std::pair{0, -1}, std::pair{0, 10}}) {
        EXPECT_THROW(board->GetPiece(column, row), std::out_of_range) << column << ',' << row;
    }
}

TEST(BoardGrid, KingSquareIsTheFirstGeneralInScanOrderOrNone) {
    LogCapture quiet;
    EXPECT_EQ(Board::NewGameBoard("4k4/9/9/9/9/9/9/9/9/9")->GetKingSquare(PieceColor::Red), std::nullopt);
    const auto twoGenerals = Board::NewGameBoard("3k1k3/9/9/9/9/9/9/9/9/3K1K3");
    EXPECT_EQ(twoGenerals->GetKingSquare(PieceColor::Red), "d0");
    EXPECT_EQ(twoGenerals->GetKingSquare(PieceColor::Black), "d9");
}

TEST(BoardHistory, MakeMoveRecordsTheMoversSideOnly) {
    LogCapture quiet;
    const auto board = TestBoard::FromFen(kStart);
    const auto cannon = board->GetPiece(7, 2);
    EXPECT_EQ(board->MakeMove("h2", "e2"), cannon);
    EXPECT_EQ(board->PositionFEN(), "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR");
    const MoveData& red = board->RedRecord();
    EXPECT_FALSE(red.IsExpired());
    EXPECT_EQ(red.FromCol(), 7);
    EXPECT_EQ(red.FromRow(), 2);
    EXPECT_EQ(red.ToCol(), 4);
    EXPECT_EQ(red.ToRow(), 2);
    EXPECT_EQ(red.MovePiece(), cannon);
    EXPECT_EQ(red.CapturedPiece(), nullptr);
    EXPECT_TRUE(board->BlackRecord().IsExpired());
    EXPECT_FALSE(board->CanUndoMove());
}

TEST(BoardHistory, OnePairOfMovesCanBeTakenBack) {
    const auto board = Board::NewGameBoard();
    board->MakeMove("h2", "e2");
    board->MakeMove("h9", "g7");
    EXPECT_TRUE(board->CanUndoMove());

    const MoveData& black = board->UndoMove(PieceColor::Black);
    EXPECT_TRUE(black.IsExpired());
    EXPECT_EQ(black.FromCol(), 7);
    EXPECT_EQ(black.ToRow(), 7);
    EXPECT_FALSE(board->CanUndoMove());
    board->UndoMove(PieceColor::Red);
    EXPECT_EQ(board->PositionFEN(), kStart);
    EXPECT_FALSE(board->CanUndoMove());

    board->MakeMove("b0", "c2");
    EXPECT_FALSE(board->CanUndoMove());  // both sides must move again
    board->MakeMove("b9", "c7");
    EXPECT_TRUE(board->CanUndoMove());
}

TEST(BoardHistory, AnUndoneCapturePutsTheVerySameObjectBack) {
    const auto board = Board::NewGameBoard();
    const auto blackHorse = board->GetPiece(7, 9);
    const auto redCannon = board->GetPiece(7, 2);
    board->MakeMove("h2", "h9");
    EXPECT_EQ(board->CountPiece(), 31);
    EXPECT_EQ(blackHorse.use_count(), 2);  // this test and Red's record
    const MoveData& red = board->UndoMove(PieceColor::Red);
    EXPECT_EQ(red.CapturedPiece(), blackHorse);
    EXPECT_EQ(board->GetPiece(7, 9), blackHorse);
    EXPECT_EQ(board->GetPiece(7, 2), redCannon);
    EXPECT_EQ(board->PositionFEN(), kStart);
}

TEST(BoardHistory, ASecondMoveOfOneSideOverwritesItsRecord) {
    LogCapture quiet;
    const auto board = TestBoard::FromFen(kStart);
    board->MakeMove("h2", "e2");
    board->MakeMove("b2", "d2");
    EXPECT_EQ(board->RedRecord().FromCol(), 1);
    EXPECT_EQ(board->RedRecord().ToCol(), 3);
    board->UndoMove(PieceColor::Red);
    EXPECT_EQ(board->PositionFEN(), "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR");
}

TEST(BoardHistory, RefusesAMoveFromAnEmptyPointAndAnExpiredUndo) {
    LogCapture quiet;
    const auto board = TestBoard::FromFen(kStart);
    EXPECT_EQ(board->MakeMove("e4", "e5"), nullptr);
    EXPECT_TRUE(board->RedRecord().IsExpired());
    EXPECT_TRUE(board->BlackRecord().IsExpired());
    EXPECT_EQ(board->PositionFEN(), kStart);

    const MoveData& red = board->UndoMove(PieceColor::Red);
    EXPECT_TRUE(red.IsExpired());
    EXPECT_EQ(red.FromCol(), -1);
    EXPECT_EQ(board->PositionFEN(), kStart);

    // An undo of a move that was already taken back changes nothing either.
    board->MakeMove("h2", "e2");
    board->UndoMove(PieceColor::Red);
    board->MakeMove("b2", "e2");
    const std::string after = board->PositionFEN();
    board->UndoMove(PieceColor::Black);
    EXPECT_EQ(board->PositionFEN(), after);
}

TEST(BoardHistory, MakeMoveRejectsSquaresOffTheBoard) {
    const auto board = Board::NewGameBoard();
    EXPECT_THROW(board->MakeMove("j0", "a1"), std::out_of_range);
    EXPECT_THROW(board->MakeMove("a0", "ax"), std::out_of_range);
    EXPECT_THROW(board->MakeMove("a", "a1"), std::out_of_range);
    EXPECT_EQ(board->PositionFEN(), kStart);
}

TEST(BoardHistory, AMoveOntoItsOwnPointKeepsThePiece) {
    const auto board = Board::NewGameBoard();
    const auto rook = board->GetPiece(0, 0);
    EXPECT_EQ(board->MakeMove("a0", "a0"), rook);
    EXPECT_EQ(board->GetPiece(0, 0), rook);
    board->UndoMove(PieceColor::Red);
    EXPECT_EQ(board->GetPiece(0, 0), rook);
    EXPECT_EQ(board->PositionFEN(), kStart);
}

}  // namespace
}  // namespace CChess::Core
