#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CChess/Core/Models/Board.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/MoveNotationUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"
#include "RulesTestSupport.h"

namespace CChess::Core {
namespace {

using Testing::LogCapture;

constexpr PieceColor Red = PieceColor::Red;
constexpr PieceColor Black = PieceColor::Black;

void Play(Board& board, const std::string& move) {
    const auto [from, to] = NotationUtils::SplitMoveString(move);
    board.MakeMove(from, to);
}

bool IsLegal(Board& board, const std::string& move, PieceColor color) {
    const auto [from, to] = NotationUtils::SplitMoveString(move);
    return board
               .CheckLegalMove(NotationUtils::ColumnIndex(from), NotationUtils::RowIndex(from),
                               NotationUtils::ColumnIndex(to), NotationUtils::RowIndex(to), color)
               .MoveValidate == MoveValidateEnum::LegalMove;
}

std::vector<std::string> LegalMoves(Board& board, PieceColor color) {
    std::vector<std::string> moves;
    for (std::int32_t row = 0; row < 10; ++row) {
        for (std::int32_t column = 0; column < 9; ++column) {
            const auto piece = board.GetPiece(column, row);
            if (!piece || piece->Color() != color) {
                continue;
            }
            for (std::int32_t targetRow = 0; targetRow < 10; ++targetRow) {
                for (std::int32_t targetColumn = 0; targetColumn < 9; ++targetColumn) {
                    // The piece's own rules first: they are cheap, and most targets fail them.
                    const bool fits = piece->IsValidArea(targetColumn, targetRow) &&
                                      piece->IsValidMovement(false, row, column, targetRow, targetColumn);
                    if (fits &&
                        board.CheckLegalMove(column, row, targetColumn, targetRow, color).MoveValidate ==
                            MoveValidateEnum::LegalMove) {
                        moves.push_back(NotationUtils::BoardPos(column, row) +
                                        NotationUtils::BoardPos(targetColumn, targetRow));
                    }
                }
            }
        }
    }
    return moves;
}

// One move of a known line in every notation. The WXF column is what the writer gives; `published` is
// the text as the source printed it, when it differs (other letters, older forms), and must read back.
struct LineMove {
    const char* move;
    const char* wxf;
    const char* simplified;
    const char* traditional;
    const char* published = nullptr;
};

struct KnownLine {
    const char* name;
    std::vector<LineMove> moves;
};

// Plays the line from the start, checking each move is legal and that every text both is the writer's
// text and reads back to the move.
void CheckLine(const KnownLine& line) {
    LogCapture quiet;
    auto board = Board::NewGameBoard();
    PieceColor side = Red;
    int ply = 0;
    for (const LineMove& m : line.moves) {
        ++ply;
        SCOPED_TRACE(std::string(line.name) + ", ply " + std::to_string(ply) + " " + m.move);
        ASSERT_TRUE(IsLegal(*board, m.move, side));
        EXPECT_EQ(MoveNotationUtils::MoveText(*board, m.move, NotationStyle::Wxf), m.wxf);
        EXPECT_EQ(MoveNotationUtils::MoveText(*board, m.move, NotationStyle::Chinese), m.simplified);
        EXPECT_EQ(MoveNotationUtils::MoveText(*board, m.move, NotationStyle::ChineseTraditional),
                  m.traditional);
        EXPECT_EQ(MoveNotationUtils::MoveText(*board, m.move, NotationStyle::Coordinate), m.move);
        std::vector<std::pair<const char*, NotationStyle>> texts = {
            {m.wxf, NotationStyle::Wxf},
            {m.simplified, NotationStyle::Chinese},
            {m.traditional, NotationStyle::Chinese},
            {m.simplified, NotationStyle::ChineseTraditional},
        };
        if (m.published) {
            texts.emplace_back(m.published, NotationStyle::Wxf);
        }
        for (const auto& [text, style] : texts) {
            const MoveTextResult read = MoveNotationUtils::ParseMoveText(*board, text, side, style);
            EXPECT_EQ(read.Move, m.move) << text << ": " << read.Reason;
        }
        Play(*board, m.move);
        side = EnumUtils::Opponent(side);
    }
}

TEST(MoveNotation, WellKnownOpenings) {
    const KnownLine lines[] = {
        {"Central Cannon against Screen Horses",
         {{"h2e2", "C2=5", "炮二平五", "炮二平五"},
          {"h9g7", "H8+7", "马８进７", "馬８進７"},
          {"h0g2", "H2+3", "马二进三", "馬二進三"},
          {"i9h9", "R9=8", "车９平８", "車９平８"},
          {"i0h0", "R1=2", "车一平二", "車一平二"},
          {"b9c7", "H2+3", "马２进３", "馬２進３"},
          {"c3c4", "P7+1", "兵七进一", "兵七進一"},
          {"g6g5", "P7+1", "卒７进１", "卒７進１"},
          {"h0h6", "R2+6", "车二进六", "車二進六"},
          {"g7f5", "H7+6", "马７进６", "馬７進６"}}},
        {"Same Direction Cannons",
         {{"h2e2", "C2=5", "炮二平五", "炮二平五"},
          {"h7e7", "C8=5", "炮８平５", "炮８平５"},
          {"h0g2", "H2+3", "马二进三", "馬二進三"},
          {"h9g7", "H8+7", "马８进７", "馬８進７"},
          {"i0h0", "R1=2", "车一平二", "車一平二"},
          {"i9h9", "R9=8", "车９平８", "車９平８"},
          {"h0h4", "R2+4", "车二进四", "車二進四"},
          {"h9h5", "R8+4", "车８进４", "車８進４"}}},
        {"Pawn Opening against the Cannon under the Pawn",
         {{"c3c4", "P7+1", "兵七进一", "兵七進一"},
          {"h7c7", "C8=3", "炮８平３", "炮８平３"},
          {"b2e2", "C8=5", "炮八平五", "炮八平五"},
          {"g9e7", "E7+5", "象７进５", "象７進５"}}},
        {"Elephant Opening with advisors and a General",
         {{"g0e2", "E3+5", "相三进五", "相三進五"},
          {"c9e7", "E3+5", "象３进５", "象３進５"},
          {"f0e1", "A4+5", "仕四进五", "仕四進五"},
          {"d9e8", "A4+5", "士４进５", "士４進５"},
          {"e0f0", "K5=4", "帅五平四", "帥五平四"},
          {"e9d9", "K5=4", "将５平４", "將５平４"},
          {"e1f2", "A5+4", "仕五进四", "仕五進四"},
          {"e8d7", "A5+4", "士５进４", "士５進４"},
          {"e2g0", "E5-3", "相五退三", "相五退三"},
          {"h9g7", "H8+7", "马８进７", "馬８進７"}}},
    };
    for (const auto& line : lines) {
        CheckLine(line);
    }
}

// 2004 "General Cup" China National Xiangqi League, round 1, Beijing, 19 May 2004: Li Wangxiang (Hubei)
// against Wang Bin (Jiangsu), agreed drawn after Red's 16th move. The published record used N and B for
// the horse and the elephant and rC for the rear cannon.
TEST(MoveNotation, MasterGameInBothNotations) {
    const KnownLine game{
        "Li Wangxiang - Wang Bin, 2004",
        {{"h2f2", "C2=4", "炮二平四", "炮二平四"},         {"b7f7", "C2=6", "炮２平６", "炮２平６"},
         {"h0g2", "H2+3", "马二进三", "馬二進三", "N2+3"}, {"h9i7", "H8+9", "马８进９", "馬８進９", "N8+9"},
         {"i0h0", "R1=2", "车一平二", "車一平二"},         {"i9h9", "R9=8", "车９平８", "車９平８"},
         {"c3c4", "P7+1", "兵七进一", "兵七進一"},         {"b9c7", "H2+3", "马２进３", "馬２進３", "N2+3"},
         {"b0c2", "H8+7", "马八进七", "馬八進七", "N8+7"}, {"a9b9", "R1=2", "车１平２", "車１平２"},
         {"a0b0", "R9=8", "车九平八", "車九平八"},         {"b9b5", "R2+4", "车２进４", "車２進４"},
         {"b2a2", "C8=9", "炮八平九", "炮八平九"},         {"b5b0", "R2+5", "车２进５", "車２進５"},
         {"c2b0", "H7-8", "马七退八", "馬七退八", "N7-8"}, {"g6g5", "P7+1", "卒７进１", "卒７進１"},
         {"b0c2", "H8+7", "马八进七", "馬八進七", "N8+7"}, {"h7g7", "C8=7", "炮８平７", "炮８平７"},
         {"h0h9", "R2+9", "车二进九", "車二進九"},         {"i7h9", "H9-8", "马９退８", "馬９退８", "N9-8"},
         {"g0e2", "E3+5", "相三进五", "相三進五", "B3+5"}, {"g7g3", "C7+4", "炮７进４", "炮７進４"},
         {"f2f6", "C4+4", "炮四进四", "炮四進四"},         {"c9e7", "E3+5", "象３进５", "象３進５", "B3+5"},
         {"c2d4", "H7+6", "马七进六", "馬七進六", "N7+6"}, {"h9g7", "H8+7", "马８进７", "馬８進７", "N8+7"},
         {"f6c6", "C4=7", "炮四平七", "炮四平七"},         {"f7f4", "C6+3", "炮６进３", "炮６進３"},
         {"a2c2", "C9=7", "炮九平七", "炮九平七"},         {"f4h4", "C6=8", "炮６平８", "炮６平８"},
         {"c2c3", "C-+1", "后炮进一", "後炮進一", "rC+1"}}};
    CheckLine(game);
}

struct TandemCase {
    const char* placement;
    PieceColor side;
    const char* move;
    const char* wxf;
    const char* simplified;
    const char* traditional;
};

TEST(MoveNotation, PiecesSharingAFile) {
    const TandemCase cases[] = {
        // Two Red Rooks on file 2 (h3 in front of h1).
        {"3k5/9/9/9/9/9/7R1/9/7R1/4K4", Red, "h3h5", "R++2", "前车进二", "前車進二"},
        {"3k5/9/9/9/9/9/7R1/9/7R1/4K4", Red, "h3d3", "R+=6", "前车平六", "前車平六"},
        {"3k5/9/9/9/9/9/7R1/9/7R1/4K4", Red, "h1h0", "R--1", "后车退一", "後車退一"},
        // Two Black Cannons on file 2: Black's front is the lower row.
        {"3k5/9/1c7/9/1c7/9/9/9/9/4K4", Black, "b5b4", "C++1", "前炮进１", "前炮進１"},
        {"3k5/9/1c7/9/1c7/9/9/9/9/4K4", Black, "b7b8", "C--1", "后炮退１", "後炮退１"},
        // Two Red Horses on file 7.
        {"3k5/9/9/9/9/2N6/9/2N6/9/4K4", Red, "c4d6", "H++6", "前马进六", "前馬進六"},
        {"3k5/9/9/9/9/2N6/9/2N6/9/4K4", Red, "c2b0", "H--8", "后马退八", "後馬退八"},
        // Three Red Soldiers on file 5.
        {"3k5/9/4P4/4P4/4P4/9/9/9/9/5K3", Red, "e7d7", "P+=6", "前兵平六", "前兵平六"},
        {"3k5/9/4P4/4P4/4P4/9/9/9/9/5K3", Red, "e6d6", "P5=6", "中兵平六", "中兵平六"},
        {"3k5/9/4P4/4P4/4P4/9/9/9/9/5K3", Red, "e5f5", "P-=4", "后兵平四", "後兵平四"},
        {"3k5/9/4P4/4P4/4P4/9/9/9/9/5K3", Red, "e7e8", "P++1", "前兵进一", "前兵進一"},
        // Four on file 5: numbered from the front; ++ and -- in WXF.
        {"3k5/4P4/4P4/4P4/4P4/9/9/9/9/5K3", Red, "e8d8", "++=6", "一兵平六", "一兵平六"},
        {"3k5/4P4/4P4/4P4/4P4/9/9/9/9/5K3", Red, "e7d7", "P+=6", "二兵平六", "二兵平六"},
        {"3k5/4P4/4P4/4P4/4P4/9/9/9/9/5K3", Red, "e6d6", "P-=6", "三兵平六", "三兵平六"},
        {"3k5/4P4/4P4/4P4/4P4/9/9/9/9/5K3", Red, "e5f5", "--=4", "四兵平四", "四兵平四"},
        // Five on file 5.
        {"3kP4/4P4/4P4/4P4/4P4/9/9/9/9/5K3", Red, "e9f9", "++=4", "一兵平四", "一兵平四"},
        {"3kP4/4P4/4P4/4P4/4P4/9/9/9/9/5K3", Red, "e8d8", "P+=6", "二兵平六", "二兵平六"},
        {"3kP4/4P4/4P4/4P4/4P4/9/9/9/9/5K3", Red, "e7d7", "P5=6", "三兵平六", "三兵平六"},
        {"3kP4/4P4/4P4/4P4/4P4/9/9/9/9/5K3", Red, "e6d6", "P-=6", "四兵平六", "四兵平六"},
        {"3kP4/4P4/4P4/4P4/4P4/9/9/9/9/5K3", Red, "e5d5", "--=6", "五兵平六", "五兵平六"},
        // Doubled Soldiers on files 7 and 3: the file number takes the Soldier's place.
        {"3k5/9/9/2P3P2/2P3P2/9/9/9/9/4K4", Red, "c6c7", "7++1", "前七进一", "前七進一"},
        {"3k5/9/9/2P3P2/2P3P2/9/9/9/9/4K4", Red, "c5b5", "7-=8", "后七平八", "後七平八"},
        {"3k5/9/9/2P3P2/2P3P2/9/9/9/9/4K4", Red, "g6h6", "3+=2", "前三平二", "前三平二"},
        {"3k5/9/9/2P3P2/2P3P2/9/9/9/9/4K4", Red, "g5f5", "3-=4", "后三平四", "後三平四"},
        // Three on file 7 and two on file 3.
        {"3k5/9/2P6/2P3P2/2P3P2/9/9/9/9/4K4", Red, "c6b6", "77=8", "中七平八", "中七平八"},
        {"3k5/9/2P6/2P3P2/2P3P2/9/9/9/9/4K4", Red, "c7c8", "7++1", "前七进一", "前七進一"},
        {"3k5/9/2P6/2P3P2/2P3P2/9/9/9/9/4K4", Red, "c5d5", "7-=6", "后七平六", "後七平六"},
        {"3k5/9/2P6/2P3P2/2P3P2/9/9/9/9/4K4", Red, "g6g7", "3++1", "前三进一", "前三進一"},
        // Black's doubled Soldiers on its files 3 and 7, across the river.
        {"3k5/9/9/9/9/9/2p3p2/2p3p2/9/4K4", Black, "c2b2", "3+=2", "前３平２", "前３平２"},
        {"3k5/9/9/9/9/9/2p3p2/2p3p2/9/4K4", Black, "c3d3", "3-=4", "后３平４", "後３平４"},
        {"3k5/9/9/9/9/9/2p3p2/2p3p2/9/4K4", Black, "g2g1", "7++1", "前７进１", "前７進１"},
        // A single Soldier beside a doubled file keeps the plain form.
        {"3k5/9/9/2P6/2P3P2/9/9/9/9/4K4", Red, "g5g6", "P3+1", "兵三进一", "兵三進一"},
        // Advisors and Elephants sharing a file are told apart by their direction.
        {"3k5/9/9/9/9/9/9/3A5/9/3AK4", Red, "d0e1", "A6+5", "仕六进五", "仕六進五"},
        {"3k5/9/9/9/9/9/9/3A5/9/3AK4", Red, "d2e1", "A6-5", "仕六退五", "仕六退五"},
        {"3k5/9/9/9/9/2B6/9/9/9/2B1K4", Red, "c0e2", "E7+5", "相七进五", "相七進五"},
        {"3k5/9/9/9/9/2B6/9/9/9/2B1K4", Red, "c4e2", "E7-5", "相七退五", "相七退五"},
    };
    LogCapture quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + " " + c.move);
        auto board = Board::NewGameBoard(c.placement);
        ASSERT_TRUE(IsLegal(*board, c.move, c.side));
        EXPECT_EQ(MoveNotationUtils::MoveText(*board, c.move, NotationStyle::Wxf), c.wxf);
        EXPECT_EQ(MoveNotationUtils::MoveText(*board, c.move, NotationStyle::Chinese), c.simplified);
        EXPECT_EQ(MoveNotationUtils::MoveText(*board, c.move, NotationStyle::ChineseTraditional),
                  c.traditional);
        for (const auto& [text, style] :
             {std::pair{c.wxf, NotationStyle::Wxf}, std::pair{c.simplified, NotationStyle::Chinese},
              std::pair{c.traditional, NotationStyle::Chinese}}) {
            const MoveTextResult read = MoveNotationUtils::ParseMoveText(*board, text, c.side, style);
            EXPECT_EQ(read.Move, c.move) << text << ": " << read.Reason;
        }
    }
}

TEST(MoveNotation, ReaderAcceptsTheUsualVariants) {
    LogCapture quiet;
    auto board = Board::NewGameBoard();
    struct Case {
        const char* text;
        NotationStyle style;
        const char* move;
    };
    const Case cases[] = {
        {"C2.5", NotationStyle::Wxf, "h2e2"},
        {"c2=5", NotationStyle::Wxf, "h2e2"},
        {" H2+3 ", NotationStyle::Wxf, "h0g2"},
        {"N2+3", NotationStyle::Wxf, "h0g2"},
        {"B3+5", NotationStyle::Wxf, "g0e2"},
        {"h2e2", NotationStyle::Wxf, "h2e2"},
        {"H2-E2", NotationStyle::Chinese, "h2e2"},
        {"H2-E2", NotationStyle::Coordinate, "h2e2"},
        {"炮2平5", NotationStyle::Chinese, "h2e2"},
        {"砲二平五", NotationStyle::Chinese, "h2e2"},
        {"傌二進三", NotationStyle::Chinese, "h0g2"},
        {"象三进五", NotationStyle::Chinese, "g0e2"},
        {"士四进五", NotationStyle::Chinese, "f0e1"},
        {"将五进一", NotationStyle::Chinese, "e0e1"},
        {"卒七进一", NotationStyle::Chinese, "c3c4"},
        {"俥一进二", NotationStyle::Chinese, "i0i2"},
        {"炮 二 平 五", NotationStyle::Chinese, "h2e2"},
    };
    for (const auto& c : cases) {
        const MoveTextResult read = MoveNotationUtils::ParseMoveText(*board, c.text, Red, c.style);
        EXPECT_EQ(read.Move, c.move) << c.text << ": " << read.Reason;
        EXPECT_TRUE(read.Reason.empty()) << c.text;
    }
    // The older order with the position after the piece.
    auto rooks = Board::NewGameBoard("3k5/9/9/9/9/9/7R1/9/7R1/4K4");
    EXPECT_EQ(MoveNotationUtils::ParseMoveText(*rooks, "車前平三", Red, NotationStyle::Chinese).Move, "h3g3");
    EXPECT_EQ(MoveNotationUtils::ParseMoveText(*rooks, "fR=3", Red, NotationStyle::Wxf).Move, "h3g3");
}

TEST(MoveNotation, RefusesTextsThatNameNoMoveOrMoreThanOne) {
    LogCapture quiet;
    struct Case {
        const char* placement;  // empty: the start position
        const char* text;
        NotationStyle style;
        const char* reason;
    };
    const Case cases[] = {
        {"", "C2+9", NotationStyle::Wxf,
         "\"C2+9\" names no legal move for Red: the Red Cannon on h2 would leave the board"},
        {"", "H2+4", NotationStyle::Wxf,
         "\"H2+4\" names no legal move for Red: h0f1 is not legal: Not FREE PATH from h0 to f1 for Red "
         "Horse."},
        {"", "R5+1", NotationStyle::Wxf,
         "\"R5+1\" names no legal move for Red: there is no Red Rook on file 5"},
        {"", "R+=3", NotationStyle::Wxf,
         "\"R+=3\" names no legal move for Red: there is no Red Rook in front of another of its kind"},
        {"", "H2=3", NotationStyle::Wxf,
         "\"H2=3\" names no legal move for Red: the Red Horse on h0 cannot move that way"},
        {"", "P7=6", NotationStyle::Wxf,
         "\"P7=6\" names no legal move for Red: c3d3 is not legal: The Red Soldier at position c3 cannot "
         "move "
         "to d3"},
        {"", "e0e2", NotationStyle::Wxf,
         "\"e0e2\" names no legal move for Red: The Red General at position e0 cannot move to e2"},
        {"", "中兵进一", NotationStyle::Chinese,
         "\"中兵进一\" names no legal move for Red: there is no Red Soldier in the middle of three or five "
         "of its "
         "kind"},
        {"", "X2=5", NotationStyle::Wxf, "\"X2=5\" is not a WXF move such as C2=5, H8+7 or R+=3"},
        {"", "C2=", NotationStyle::Wxf, "\"C2=\" is not a WXF move such as C2=5, H8+7 or R+=3"},
        {"", "C2=0", NotationStyle::Wxf, "\"C2=0\" is not a WXF move such as C2=5, H8+7 or R+=3"},
        {"", "13=4", NotationStyle::Wxf, "\"13=4\" is not a WXF move such as C2=5, H8+7 or R+=3"},
        {"", "炮二平", NotationStyle::Chinese,
         "\"炮二平\" is not a Chinese move such as 炮二平五, 马８进７ or 前车进一"},
        {"", "炮十平五", NotationStyle::Chinese,
         "\"炮十平五\" is not a Chinese move such as 炮二平五, 马８进７ or 前车进一"},
        {"", "\xff\xfe", NotationStyle::Chinese,
         "\"\\xFF\\xFE\" is not a Chinese move such as 炮二平五, 马８进７ or 前车进一"},
        {"", "C2=5", NotationStyle::Coordinate, "\"C2=5\" is not a coordinate move such as h2e2 or H2-E2"},
        // Two Rooks on file 2 may both go to file 3: the plain form is ambiguous.
        {"3k5/9/9/9/9/9/7R1/9/7R1/4K4", "R2=3", NotationStyle::Wxf,
         "\"R2=3\" is ambiguous for Red: it names h3g3, h1g1"},
        {"3k5/9/9/9/9/9/7R1/9/7R1/4K4", "车二平三", NotationStyle::Chinese,
         "\"车二平三\" is ambiguous for Red: it names h3g3, h1g1"},
    };
    for (const auto& c : cases) {
        auto board = Board::NewGameBoard(c.placement);
        const std::string before = board->PositionFEN();
        const MoveTextResult read = MoveNotationUtils::ParseMoveText(*board, c.text, Red, c.style);
        EXPECT_FALSE(read.Found()) << c.text << " -> " << read.Move;
        EXPECT_EQ(read.Reason, c.reason);
        EXPECT_EQ(board->PositionFEN(), before);
    }
    // The plain form still names a move when only one of the pieces can make it.
    auto rooks = Board::NewGameBoard("3k5/9/9/9/9/9/7R1/9/7R1/4K4");
    EXPECT_EQ(MoveNotationUtils::ParseMoveText(*rooks, "R2+3", Red, NotationStyle::Wxf).Move, "h3h6");
}

TEST(MoveNotation, WriterRefusesMovesThatAreNotLegal) {
    LogCapture quiet;
    auto board = Board::NewGameBoard();
    for (const char* move : {"h2h8", "e4e5", "b0d1", "h2e", "z2e2"}) {
        EXPECT_THROW(MoveNotationUtils::MoveText(*board, move, NotationStyle::Wxf), std::invalid_argument)
            << move;
    }
}

TEST(MoveNotation, DetectsTheStyleOfAText) {
    EXPECT_EQ(MoveNotationUtils::DetectStyle("h2e2"), NotationStyle::Coordinate);
    EXPECT_EQ(MoveNotationUtils::DetectStyle("H2-E2"), NotationStyle::Coordinate);
    EXPECT_EQ(MoveNotationUtils::DetectStyle("C2=5"), NotationStyle::Wxf);
    EXPECT_EQ(MoveNotationUtils::DetectStyle("炮二平五"), NotationStyle::Chinese);
}

// Writes the move in the style, checks it is a real notation text (not the coordinate fallback) and that
// it reads back to that very move. Returns whether the text used a form for pieces sharing a file.
bool CheckRoundTrip(Board& board, const std::string& move, PieceColor side, NotationStyle style) {
    const std::string text = MoveNotationUtils::MoveText(board, move, style);
    EXPECT_NE(MoveNotationUtils::DetectStyle(text), NotationStyle::Coordinate)
        << move << " in " << board.PositionFEN();
    const MoveTextResult read = MoveNotationUtils::ParseMoveText(board, text, side, style);
    EXPECT_EQ(read.Move, move) << text << ": " << read.Reason << " in " << board.PositionFEN();
    return text.rfind("前", 0) == 0 || text.rfind("后", 0) == 0 || text.rfind("後", 0) == 0 ||
           text[1] == '+' || text[1] == '-';
}

// Random games from the start: every legal move of every position reached round-trips in WXF and in
// simplified characters, the move played also in traditional ones (the same forms, other characters).
TEST(MoveNotation, RoundTripOverRandomGames) {
    LogCapture quiet;
    std::mt19937 random(20041219);
    int positions = 0;
    int tandemTexts = 0;
    for (int game = 0; game < 4 && !HasFailure(); ++game) {
        auto board = Board::NewGameBoard();
        PieceColor side = Red;
        for (int ply = 0; ply < 80 && !HasFailure(); ++ply) {
            const std::vector<std::string> moves = LegalMoves(*board, side);
            if (moves.empty()) {
                break;
            }
            ++positions;
            for (const std::string& move : moves) {
                tandemTexts += CheckRoundTrip(*board, move, side, NotationStyle::Wxf) ? 1 : 0;
                tandemTexts += CheckRoundTrip(*board, move, side, NotationStyle::Chinese) ? 1 : 0;
            }
            // Captures are preferred, to bring pieces onto shared files sooner.
            std::string chosen = moves[random() % moves.size()];
            for (int tries = 0; tries < 3; ++tries) {
                const std::string& other = moves[random() % moves.size()];
                const auto to = NotationUtils::SplitMoveString(other).second;
                if (board->GetPiece(NotationUtils::ColumnIndex(to), NotationUtils::RowIndex(to))) {
                    chosen = other;
                }
            }
            CheckRoundTrip(*board, chosen, side, NotationStyle::ChineseTraditional);
            Play(*board, chosen);
            side = EnumUtils::Opponent(side);
        }
    }
    EXPECT_GT(positions, 200);
    // The games must have met pieces sharing a file, or the tandem forms went untested here.
    EXPECT_GT(tandemTexts, 0);
}

}  // namespace
}  // namespace CChess::Core
