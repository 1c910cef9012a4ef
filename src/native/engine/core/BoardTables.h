#pragma once

// Pre-computed tables of Chuhe's board and the step rules shared by move generation, attack
// detection and the chase rulings. Internal to the core: include Position.h from outside.

#include <cstdint>

#include "Position.h"

namespace chuhe::board {

constexpr int kOrthogonal[4] = {-16, -1, 1, 16};
constexpr int kDiagonal[4] = {-17, -15, 15, 17};

// A Horse's eight jumps, each with the orthogonal neighbour that must be empty for it.
struct Jump {
    int delta;
    int leg;
};
constexpr Jump kHorseJumps[8] = {{-33, -16}, {-31, -16}, {31, 16}, {33, 16},
                                 {-18, -1},  {14, -1},   {-14, 1}, {18, 1}};

constexpr int forwardStep(int side) {
    return side == kRed ? 16 : -16;
}

struct Tables {
    bool onBoard[kSquares];
    bool palace[2][kSquares];
    bool ownHalf[2][kSquares];  // the side's half of the board, before the river
    int horseLeg[512];          // leg delta of a Horse jump, indexed by delta + 256; 0 for no jump
    std::uint64_t zobrist[kPieceCodes][kSquares];
    std::uint64_t sideKey;
};

extern Tables gTables;

// What a Rook or a Cannon sees from a point along its row or file, for each pattern of occupied
// points on that line: the steps to the first and to the second piece towards the lower points
// ([0]) and the higher points ([1]), 0 where there is none, and the empty points it can reach.
// The point itself may read as occupied or not in the pattern; it is ignored.
struct LineView {
    std::uint8_t first[2];
    std::uint8_t second[2];
    std::uint8_t empties;
};

struct LineTables {
    LineView rows[9][1 << 9];     // by column, then the occupied columns of the row
    LineView files[10][1 << 10];  // by row, then the occupied rows of the file
};

extern LineTables gLines;

inline const LineView& rowView(const Position& position, int square) {
    return gLines.rows[squareColumn(square)][position.rowOccupancy(square)];
}

inline const LineView& fileView(const Position& position, int square) {
    return gLines.files[squareRow(square)][position.fileOccupancy(square)];
}

// The points of the pieces a line view found: `steps` from `square` along the file or the row
// towards lower ([0]) or higher ([1]) points. Only for a step count that is not 0.
inline int fileTarget(int square, int direction, int steps) {
    return direction == 0 ? square - 16 * steps : square + 16 * steps;
}
inline int rowTarget(int square, int direction, int steps) {
    return direction == 0 ? square - steps : square + steps;
}

inline bool sameLine(int a, int b) {
    return ((a ^ b) & 0xF0) == 0 || ((a ^ b) & 0x0F) == 0;
}

inline bool diagonalNeighbours(int a, int b) {
    const int d = a - b;
    return d == 15 || d == 17 || d == -15 || d == -17;
}

// Appends the moves of the piece on `from` (of `side`); with kCapturesOnly only its captures.
template <bool kCapturesOnly>
int pieceMoves(const std::uint8_t* board, int from, int side, Move* out) {
    const Tables& t = gTables;
    const int own = sideBit(side) | kOffBoard;
    const int enemy = sideBit(side ^ 1);
    Move* const start = out;
    auto add = [&](int to) {
        if (kCapturesOnly ? (board[to] & enemy) != 0 : (board[to] & own) == 0) *out++ = moveOf(from, to);
    };
    switch (pieceKind(board[from])) {
        case kRook:
            for (int d : kOrthogonal) {
                int to = from + d;
                for (; board[to] == kEmpty; to += d)
                    if (!kCapturesOnly) *out++ = moveOf(from, to);
                if (board[to] & enemy) *out++ = moveOf(from, to);
            }
            break;
        case kCannon:
            for (int d : kOrthogonal) {
                int to = from + d;
                for (; board[to] == kEmpty; to += d)
                    if (!kCapturesOnly) *out++ = moveOf(from, to);
                if (board[to] == kOffBoard) continue;
                for (to += d; board[to] == kEmpty; to += d) {
                }
                if (board[to] & enemy) *out++ = moveOf(from, to);
            }
            break;
        case kHorse:
            for (const Jump& jump : kHorseJumps)
                if (board[from + jump.leg] == kEmpty) add(from + jump.delta);
            break;
        case kElephant:
            for (int d : kDiagonal)
                if (t.ownHalf[side][from + 2 * d] && board[from + d] == kEmpty) add(from + 2 * d);
            break;
        case kAdvisor:
            for (int d : kDiagonal)
                if (t.palace[side][from + d]) add(from + d);
            break;
        case kGeneral:
            for (int d : kOrthogonal)
                if (t.palace[side][from + d]) add(from + d);
            break;
        case kSoldier:
            add(from + forwardStep(side));
            if (!t.ownHalf[side][from]) {
                add(from - 1);
                add(from + 1);
            }
            break;
        default:
            break;
    }
    return static_cast<int>(out - start);
}

}  // namespace chuhe::board
