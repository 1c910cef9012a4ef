#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Position.h"

namespace {

using chuhe::decodeMove;
using chuhe::Move;
using chuhe::Position;

Position positionOf(const char* fen) {
    Position position;
    EXPECT_TRUE(position.setFen(fen)) << fen;
    return position;
}

std::vector<Move> sorted(const Move* moves, int n) {
    std::vector<Move> list(moves, moves + n);
    std::sort(list.begin(), list.end());
    return list;
}

// --- Check and facing Generals ------------------------------------------------------------------

struct CheckCase {
    const char* name;
    const char* fen;
    bool inCheck;
};

const CheckCase kCheckCases[] = {
    {"GeneralsFaceOnAnOpenFile", "4k4/9/9/9/9/9/9/9/9/4K4 w", true},
    {"APieceBetweenTheGenerals", "4k4/9/9/9/4p4/9/9/9/9/4K4 w", false},
    {"RookOnTheFile", "3k5/9/9/9/9/9/9/9/9/3R1K3 b", true},
    {"RookBlocked", "3k5/9/9/3p5/9/9/9/9/9/3R1K3 b", false},
    {"CannonWithOneScreen", "3k5/9/9/3p5/9/9/9/9/9/3C1K3 b", true},
    {"CannonWithoutScreen", "3k5/9/9/9/9/9/9/9/9/3C1K3 b", false},
    {"CannonWithTwoScreens", "3k5/3p5/9/3p5/9/9/9/9/9/3C1K3 b", false},
    {"HorseWithFreeLeg", "3k5/9/4N4/9/9/9/9/9/9/5K3 b", true},
    {"HorseWithBlockedLeg", "3k5/4p4/4N4/9/9/9/9/9/9/5K3 b", false},
    {"SoldierInFront", "4k4/9/9/9/9/9/9/9/4p4/3K5 w", false},
    {"SoldierInFrontOfTheGeneral", "5k3/9/9/9/9/9/9/9/3p5/3K5 w", true},
    {"SoldierBesideAfterTheRiver", "5k3/9/9/9/9/9/9/9/9/2pK5 w", true},
    {"SoldierBehindDoesNotAttack", "3P5/3k5/9/9/9/9/9/9/9/5K3 b", false},
    {"RedSoldierAcrossTheRiverBeside", "4kP3/9/9/9/9/9/9/9/9/3K5 b", true},
};

class CheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckTest, InCheckFollowsThePieceRules) {
    const Position position = positionOf(GetParam().fen);
    EXPECT_EQ(position.inCheck(), GetParam().inCheck);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckTest, testing::ValuesIn(kCheckCases),
                         [](const testing::TestParamInfo<CheckCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Attacks, SquareAttackedBySide) {
    const Position position = positionOf(chuhe::kStartFen.data());
    EXPECT_TRUE(position.isAttacked(chuhe::squareAt(2, 2), chuhe::kRed));    // horse b0, elephant a2... c2
    EXPECT_TRUE(position.isAttacked(chuhe::squareAt(7, 9), chuhe::kRed));    // cannon h2 over h7
    EXPECT_FALSE(position.isAttacked(chuhe::squareAt(7, 7), chuhe::kRed));   // no screen for h2
    EXPECT_TRUE(position.isAttacked(chuhe::squareAt(4, 1), chuhe::kRed));    // General and advisors
    EXPECT_TRUE(position.isAttacked(chuhe::squareAt(4, 5), chuhe::kBlack));  // soldier e6 steps forward
    EXPECT_FALSE(position.isAttacked(chuhe::squareAt(4, 5), chuhe::kRed));
    EXPECT_TRUE(position.isAttacked(chuhe::squareAt(4, 4), chuhe::kRed));  // soldier e3 steps forward
    EXPECT_FALSE(position.isAttacked(chuhe::squareAt(4, 4), chuhe::kBlack));
    EXPECT_FALSE(position.isAttacked(0, chuhe::kRed));  // off the board
}

// --- Movement rules -----------------------------------------------------------------------------

struct MoveRuleCase {
    const char* fen;
    const char* move;
    bool pseudoLegal;
    bool legal;
};

const MoveRuleCase kMoveRuleCases[] = {
    {chuhe::kStartFen.data(), "h2e2", true, true},
    {chuhe::kStartFen.data(), "h2h9", true, true},    // cannon captures over the h7 cannon
    {chuhe::kStartFen.data(), "h2h7", false, false},  // a cannon captures only over a screen
    {chuhe::kStartFen.data(), "h2h6", true, true},
    {chuhe::kStartFen.data(), "b0c2", true, true},
    {chuhe::kStartFen.data(), "b0d1", false, false},  // leg c0 is occupied
    {chuhe::kStartFen.data(), "c0e2", true, true},
    {chuhe::kStartFen.data(), "d0e1", true, true},
    {chuhe::kStartFen.data(), "d0d1", false, false},
    {chuhe::kStartFen.data(), "e0e1", true, true},
    {chuhe::kStartFen.data(), "e0e2", false, false},
    {chuhe::kStartFen.data(), "a3a4", true, true},
    {chuhe::kStartFen.data(), "a3b3", false, false},  // not across the river yet
    {chuhe::kStartFen.data(), "a3a2", false, false},
    {chuhe::kStartFen.data(), "a0a2", true, true},
    {chuhe::kStartFen.data(), "a0a3", false, false},  // own piece
    {chuhe::kStartFen.data(), "a0a4", false, false},  // jumps
    {chuhe::kStartFen.data(), "h7h0", false, false},  // Black's piece on Red's turn
    {chuhe::kStartFen.data(), "e4e5", false, false},  // empty source
    {"4k4/9/9/4P4/9/9/9/9/9/3K5 w", "e6e7", true, true},
    {"4k4/9/9/4P4/9/9/9/9/9/3K5 w", "e6d6", true, true},
    {"4k4/9/9/4P4/9/9/9/9/9/3K5 w", "e6e5", false, false},
    {"4k4/9/9/9/9/2B6/9/9/9/3K5 w", "c4e6", false, false},  // an Elephant stays on its side
    {"4k4/9/9/9/9/2B6/9/9/9/3K5 w", "c4a2", true, true},
    {"4k4/9/9/9/9/2B6/3p5/9/9/3K5 w", "c4e2", false, false},  // eye d3 is blocked
    {"4k4/9/9/9/9/9/9/9/9/3AK4 w", "d0c1", false, false},     // an Advisor stays in the palace
    {"4k4/9/9/9/9/9/9/9/9/3AK4 w", "e0f0", true, true},
    {"3k5/9/9/9/9/9/9/9/9/4K4 w", "e0d0", true, false},    // onto the other General's file
    {"4k4/9/9/9/9/9/9/9/4R4/4K4 w", "e1d1", true, false},  // the Rook screens the Generals
    {"4k4/9/9/9/9/9/9/9/4R4/4K4 w", "e1e8", true, true},
    {"3k5/9/9/9/9/9/9/9/3r5/4K4 w", "e0d0", true, false},     // into the Rook's line
    {"4k4/9/9/9/9/9/9/9/3r5/3K5 w", "d0d1", true, true},      // the General takes the checker
    {"3k5/9/9/9/9/9/9/9/3r5/3K5 w", "d0d1", true, false},     // ... but not onto the open file
    {"4k4/9/9/9/9/9/9/2n6/9/3K1C3 w", "f0f9", true, false},   // ignores the Horse's check
    {"4k4/9/9/9/9/9/9/2n6/9/3K1C3 w", "d0e1", false, false},  // a General moves straight
    {"4k4/9/9/9/9/9/9/2n6/9/3K1C3 w", "d0d1", true, true},
};

class MoveRuleTest : public testing::TestWithParam<MoveRuleCase> {};

TEST_P(MoveRuleTest, PseudoLegalAndLegal) {
    const Position position = positionOf(GetParam().fen);
    const Move move = decodeMove(GetParam().move);
    ASSERT_NE(move, chuhe::kNoMove);
    EXPECT_EQ(position.isPseudoLegal(move), GetParam().pseudoLegal);
    EXPECT_EQ(position.isLegal(move), GetParam().legal);
    Move moves[chuhe::kMaxMoves];
    const std::vector<Move> pseudo = sorted(moves, position.generateMoves(moves));
    const std::vector<Move> legal = sorted(moves, position.generateLegalMoves(moves));
    EXPECT_EQ(std::binary_search(pseudo.begin(), pseudo.end(), move), GetParam().pseudoLegal);
    EXPECT_EQ(std::binary_search(legal.begin(), legal.end(), move), GetParam().legal);
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveRuleTest, testing::ValuesIn(kMoveRuleCases));

// The pseudo-legal moves of `position` that `keep` accepts, sorted.
template <typename Keep>
std::vector<Move> pseudoLegalMovesWhere(const Position& position, Keep keep) {
    Move moves[chuhe::kMaxMoves];
    const int n = position.generateMoves(moves);
    std::vector<Move> kept;
    for (int i = 0; i < n; ++i)
        if (keep(moves[i])) kept.push_back(moves[i]);
    std::sort(kept.begin(), kept.end());
    return kept;
}

// The fast legality filter of the generator must agree with the full test on every move.
TEST(Generation, LegalMovesAreThePseudoLegalMovesThatKeepTheGeneralSafe) {
    for (const char* fen : {
             "r3kab2/3na4/1c2b1n2/p3p2rp/5cp2/P7P/2N1P1P2/1C2BCN2/4A4/R3KAB1R w",
             "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w",
             "4k4/9/9/9/4c4/9/9/9/4R4/3AKA3 w",
             "3k5/9/9/3r5/9/9/9/4N4/3CA4/3K5 w",
             "9/3k5/9/9/5c3/9/3r5/3C5/3R1K3/9 b",
         }) {
        const Position position = positionOf(fen);
        const auto expected = pseudoLegalMovesWhere(position, [&](Move m) { return position.isLegal(m); });
        Move moves[chuhe::kMaxMoves];
        EXPECT_EQ(sorted(moves, position.generateLegalMoves(moves)), expected) << fen;
    }
}

TEST(Generation, CapturesAreThePseudoLegalMovesOntoOpponentPieces) {
    for (const char* fen : {
             "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
             "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w",
             "9/3k5/9/9/5c3/9/3r5/3C5/3R1K3/9 b",
         }) {
        const Position position = positionOf(fen);
        const auto expected = pseudoLegalMovesWhere(
            position, [&](Move m) { return chuhe::isPiece(position.pieceAt(chuhe::moveTo(m))); });
        ASSERT_FALSE(expected.empty()) << fen;
        Move moves[chuhe::kMaxMoves];
        EXPECT_EQ(sorted(moves, position.generateCaptures(moves)), expected) << fen;
    }
}

// --- Make and unmake ----------------------------------------------------------------------------

TEST(MakeMove, RefusedMoveLeavesThePositionUnchanged) {
    Position position = positionOf("4k4/9/9/9/9/9/9/9/4R4/4K4 w");
    const std::string fen = position.fen();
    const std::uint64_t key = position.key();
    EXPECT_FALSE(position.makeMove(decodeMove("e1d1")));
    EXPECT_EQ(position.fen(), fen);
    EXPECT_EQ(position.key(), key);
    EXPECT_EQ(position.historyLength(), 1);
    EXPECT_EQ(position.distance(), 0);
    EXPECT_FALSE(position.makeMove(decodeMove("e9e8"))) << "not Red's piece";
    EXPECT_FALSE(position.makeMove(decodeMove("e0e1"))) << "own piece on the target";
    EXPECT_EQ(position.fen(), fen);
}

// The line bits and the per-kind slot sets are kept move by move; they must describe the board.
void expectDerivedStateMatchesBoard(const Position& position) {
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 9; ++column) {
            const int square = chuhe::squareAt(column, row);
            const bool occupied = position.pieceAt(square) != chuhe::kEmpty;
            ASSERT_EQ((position.rowOccupancy(square) >> column & 1u) != 0, occupied) << position.fen();
            ASSERT_EQ((position.fileOccupancy(square) >> row & 1u) != 0, occupied) << position.fen();
        }
    }
    for (int side : {chuhe::kRed, chuhe::kBlack}) {
        for (int kind = chuhe::kRook; kind <= chuhe::kSoldier; ++kind) {
            int count = 0;
            for (unsigned slots = position.kindSlots(side, kind); slots != 0; slots &= slots - 1, ++count) {
                const int slot = __builtin_ctz(slots);
                ASSERT_LT(slot, position.pieceListSize(side)) << position.fen();
                ASSERT_EQ(position.pieceAt(position.pieceList(side)[slot]), chuhe::pieceCode(side, kind))
                    << position.fen();
            }
            ASSERT_EQ(count, position.pieceCount(chuhe::pieceCode(side, kind))) << position.fen();
        }
    }
}

// Walks a fixed line of legal moves through captures and checks: the incremental key must equal
// the key of the same position read afresh, and unmaking everything must restore the start.
TEST(MakeMove, KeysStayExactAndUnmakeRestores) {
    Position position = positionOf("r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w");
    const std::string startFen = position.fen();
    const std::uint64_t startKey = position.key();
    std::uint32_t seed = 7;
    int made = 0;
    for (int ply = 0; ply < 200; ++ply) {
        Move moves[chuhe::kMaxMoves];
        const int n = position.generateLegalMoves(moves);
        if (n == 0) break;
        seed = seed * 1103515245u + 12345u;
        ASSERT_TRUE(position.makeMove(moves[(seed >> 16) % static_cast<std::uint32_t>(n)]));
        ++made;
        Position fresh = positionOf(position.fen().c_str());
        ASSERT_EQ(position.key(), fresh.key()) << position.fen();
        ASSERT_EQ(position.inCheck(), fresh.inCheck()) << position.fen();
        ASSERT_EQ(position.perft(1), fresh.perft(1)) << position.fen();
        expectDerivedStateMatchesBoard(position);
    }
    EXPECT_GT(made, 20);
    EXPECT_EQ(position.distance(), made);
    for (int i = 0; i < made; ++i) {
        position.unmakeMove();
        expectDerivedStateMatchesBoard(position);
    }
    EXPECT_EQ(position.fen(), startFen);
    EXPECT_EQ(position.key(), startKey);
    EXPECT_EQ(position.historyLength(), 1);
}

// makeMove skips its attack tests where a move cannot change their answer; along random games
// (one of them from a position whose side not to move stands in check) it must still accept
// exactly the legal moves, and its check flag must match a position set up afresh.
TEST(MakeMove, AcceptsExactlyTheLegalMovesAndFlagsEveryCheck) {
    for (const char* fen : {
             "r1ba1a3/4kn3/2n1b4/pNp1p1p1p/4c4/6P2/P1P2R2P/1CcC5/9/2BAKAB2 w",
             "r3kab2/3na4/1c2b1n2/p3p2rp/5cp2/P7P/2N1P1P2/1C2BCN2/4A4/R3KAB1R w",
             "3k5/4a4/4b4/9/2p3P2/9/9/4B4/4A4/2R1KN3 w",
             "4k4/9/9/9/4c4/9/9/9/4R4/3AKA3 b",
             "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
         }) {
        for (std::uint32_t gameSeed : {11u, 23u, 57u}) {
            Position position = positionOf(fen);
            std::uint32_t seed = gameSeed;
            for (int ply = 0; ply < 120; ++ply) {
                Move moves[chuhe::kMaxMoves];
                const int n = position.generateMoves(moves);
                std::vector<Move> legal;
                for (int i = 0; i < n; ++i) {
                    const bool isLegal = position.isLegal(moves[i]);
                    ASSERT_EQ(position.makeMove(moves[i]), isLegal)
                        << position.fen() << " " << chuhe::moveText(moves[i]);
                    if (!isLegal) continue;
                    legal.push_back(moves[i]);
                    const Position fresh = positionOf(position.fen().c_str());
                    ASSERT_EQ(position.lastMoveGivesCheck(), fresh.inCheck()) << position.fen();
                    position.unmakeMove();
                }
                expectDerivedStateMatchesBoard(position);
                if (legal.empty()) break;
                seed = seed * 1103515245u + 12345u;
                ASSERT_TRUE(position.makeMove(legal[(seed >> 16) % legal.size()]));
            }
        }
    }
}

// A Horse's leg is a diagonal neighbour of the General it attacks: a piece stepping off it, on no
// line of the General, uncovers a check (or leaves its own General to the Horse).
TEST(MakeMove, APieceLeavingAHorseLegUncoversTheHorse) {
    Position discovered = positionOf("4k4/2NR5/9/9/9/9/9/9/9/3K5 w");
    ASSERT_TRUE(discovered.makeMove(decodeMove("d8d5")));
    EXPECT_TRUE(discovered.lastMoveGivesCheck());
    EXPECT_TRUE(discovered.inCheck());

    Position exposed = positionOf("5k3/9/9/9/9/9/9/9/2nR5/4K4 w");
    EXPECT_FALSE(exposed.isLegal(decodeMove("d1d5")));
    EXPECT_FALSE(exposed.makeMove(decodeMove("d1d5")));
    EXPECT_EQ(exposed.fen(), "5k3/9/9/9/9/9/9/9/2nR5/4K4 w");
}

TEST(MakeMove, LastMoveFacts) {
    Position position = positionOf("3k5/9/9/9/9/9/9/9/4R3p/5K3 w");
    ASSERT_TRUE(position.makeMove(decodeMove("e1i1")));
    EXPECT_TRUE(position.lastMoveCaptured());
    EXPECT_EQ(position.lastCaptured(), chuhe::pieceCode(chuhe::kBlack, chuhe::kSoldier));
    EXPECT_FALSE(position.lastMoveGivesCheck());
    EXPECT_EQ(position.lastMove(), decodeMove("e1i1"));
    ASSERT_TRUE(position.makeMove(decodeMove("d9e9")));
    ASSERT_TRUE(position.makeMove(decodeMove("i1i9")));
    EXPECT_FALSE(position.lastMoveCaptured());
    EXPECT_TRUE(position.lastMoveGivesCheck());
    EXPECT_TRUE(position.inCheck());
    position.unmakeMove();
    EXPECT_FALSE(position.inCheck());
    EXPECT_EQ(position.pieceCount(chuhe::pieceCode(chuhe::kBlack, chuhe::kSoldier)), 0);
    position.unmakeMove();
    position.unmakeMove();
    EXPECT_EQ(position.pieceCount(chuhe::pieceCode(chuhe::kBlack, chuhe::kSoldier)), 1);
    EXPECT_EQ(position.fen(), "3k5/9/9/9/9/9/9/9/4R3p/5K3 w");
}

TEST(MakeMove, NonCaptureCountSkipsChecksAndCheckAnswers) {
    Position position = positionOf("3k5/9/9/9/9/9/9/9/4R3p/5K3 w");
    struct Step {
        const char* move;
        int count;
    };
    const Step steps[] = {
        {"e1e2", 1},  // quiet
        {"d9d8", 2},  // quiet
        {"e2d2", 2},  // gives check: not counted
        {"d8e8", 2},  // answers the check: not counted
        {"d2d1", 3},  // quiet
        {"e8e9", 4},  // quiet
        {"d1i1", 0},  // captures
        {"e9e8", 1},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(position.makeMove(decodeMove(step.move))) << step.move;
        EXPECT_EQ(position.nonCaptureCount(), step.count) << step.move;
    }
    for (int i = 0; i < 8; ++i)
        position.unmakeMove();
    EXPECT_EQ(position.nonCaptureCount(), 0);
}

TEST(MakeMove, NonCaptureCountStopsAtOneHundred) {
    Position position = positionOf(chuhe::kStartFen.data());
    const char* cycle[] = {"b0c2", "b9c7", "c2b0", "c7b9"};
    for (int ply = 0; ply < 120; ++ply) {
        ASSERT_TRUE(position.makeMove(decodeMove(cycle[ply % 4])));
        EXPECT_EQ(position.nonCaptureCount(), std::min(ply + 1, 100));
    }
}

TEST(MakeMove, HistoryHoldsAtMost1024Entries) {
    Position position = positionOf(chuhe::kStartFen.data());
    const char* cycle[] = {"b0c2", "b9c7", "c2b0", "c7b9"};
    for (int ply = 0; ply < Position::kMaxHistory - 1; ++ply)
        ASSERT_TRUE(position.makeMove(decodeMove(cycle[ply % 4])));
    EXPECT_EQ(position.historyLength(), Position::kMaxHistory);
    const std::string fen = position.fen();
    EXPECT_FALSE(position.makeMove(decodeMove(cycle[3])));
    EXPECT_FALSE(position.makeNullMove());
    EXPECT_EQ(position.fen(), fen);
    EXPECT_EQ(position.historyLength(), Position::kMaxHistory);
    position.setIrreversiblePoint();
    EXPECT_EQ(position.historyLength(), 1);
    EXPECT_EQ(position.distance(), 0);
    EXPECT_TRUE(position.makeMove(decodeMove(cycle[3])));
}

TEST(MakeMove, NullMovePassesTheTurn) {
    Position position = positionOf(chuhe::kStartFen.data());
    const std::uint64_t key = position.key();
    ASSERT_TRUE(position.makeNullMove());
    EXPECT_EQ(position.sideToMove(), chuhe::kBlack);
    EXPECT_NE(position.key(), key);
    EXPECT_EQ(position.distance(), 1);
    Position blackToMove = positionOf("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b");
    EXPECT_EQ(position.key(), blackToMove.key());
    position.unmakeNullMove();
    EXPECT_EQ(position.sideToMove(), chuhe::kRed);
    EXPECT_EQ(position.key(), key);
    EXPECT_EQ(position.distance(), 0);
}

TEST(MakeMove, DistanceFromTheRoot) {
    Position position = positionOf(chuhe::kStartFen.data());
    ASSERT_TRUE(position.makeMove(decodeMove("h2e2")));
    ASSERT_TRUE(position.makeMove(decodeMove("h9g7")));
    EXPECT_EQ(position.distance(), 2);
    position.resetDistance();
    EXPECT_EQ(position.distance(), 0);
    EXPECT_EQ(position.historyLength(), 3);
    ASSERT_TRUE(position.makeMove(decodeMove("h0g2")));
    EXPECT_EQ(position.distance(), 1);
}

// --- End of game tests --------------------------------------------------------------------------

struct EndCase {
    const char* name;
    const char* fen;
    bool noLegalMove;
    bool inCheck;
};

const EndCase kEndCases[] = {
    {"Checkmate", "R3k4/R8/9/9/9/9/9/9/9/3K5 b", true, true},
    {"StalemateByTheFacingRule", "3k5/R8/9/9/9/9/9/9/9/4K4 b", true, false},
    {"CheckWithAnEscape", "4k4/4R4/9/9/9/9/9/9/9/3K5 b", false, true},
    {"StartPosition", chuhe::kStartFen.data(), false, false},
};

class EndTest : public testing::TestWithParam<EndCase> {};

TEST_P(EndTest, NoLegalMove) {
    const Position position = positionOf(GetParam().fen);
    EXPECT_EQ(position.hasNoLegalMove(), GetParam().noLegalMove);
    EXPECT_EQ(position.inCheck(), GetParam().inCheck);
    Move moves[chuhe::kMaxMoves];
    EXPECT_EQ(position.generateLegalMoves(moves) == 0, GetParam().noLegalMove);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndTest, testing::ValuesIn(kEndCases),
                         [](const testing::TestParamInfo<EndCase>& info) {
                             return std::string(info.param.name);
                         });

struct MaterialCase {
    const char* fen;
    bool drawn;
};

const MaterialCase kMaterialCases[] = {
    {"4k4/9/9/9/9/9/9/9/9/3K5 w", true},   {"2bakab2/9/9/9/9/9/9/9/9/2BAKAB2 w", true},
    {"4k4/9/9/9/9/9/9/9/9/3KP4 w", false}, {"4k4/9/9/9/9/9/9/9/9/n2K5 w", false},
    {"4k4/9/9/9/9/9/9/9/9/r2K5 w", false}, {"4k4/9/9/9/9/9/9/9/9/3K4c w", false},
};

class MaterialTest : public testing::TestWithParam<MaterialCase> {};

TEST_P(MaterialTest, NoHorseRookCannonOrSoldier) {
    EXPECT_EQ(positionOf(GetParam().fen).isMaterialDraw(), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaterialTest, testing::ValuesIn(kMaterialCases));

TEST(Material, CapturingTheLastSoldierDrawsAndUnmakingUndoesIt) {
    Position position = positionOf("4k4/9/9/9/9/9/9/9/4p4/3AK4 w");
    EXPECT_FALSE(position.isMaterialDraw());
    ASSERT_TRUE(position.makeMove(decodeMove("d0e1")));
    EXPECT_TRUE(position.lastMoveCaptured());
    EXPECT_TRUE(position.isMaterialDraw());
    position.unmakeMove();
    EXPECT_FALSE(position.isMaterialDraw());
}

}  // namespace
