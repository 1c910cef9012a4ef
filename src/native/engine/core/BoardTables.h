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

// The points a piece can step to from each point of the board, by piece kind and side, in the
// order of kHorseJumps, kDiagonal and kOrthogonal (a Soldier: forward, then left and right once
// across the river), with the point that must be empty for the step (the Horse's leg, the
// Elephant's eye). Steps off the board or out of the palace or the own half are left out, so a
// search tests only what stands on the points. Rooks and Cannons have no steps: they read the
// line views.
struct StepList {
    std::uint8_t count;
    std::uint8_t legMask;  // 0xFF where the legs must be empty, 0 for pieces that have none
    std::uint8_t to[8];
    std::uint8_t leg[8];
};

struct StepTables {
    StepList lists[8][2][kSquares];  // by piece kind, side, point
};

extern StepTables gSteps;

// Appends the moves of a piece (not a Rook or a Cannon) on `from` (of `side`); with
// kCapturesOnly only its captures. One loop serves every kind, and each step writes its move and
// keeps it only when the target fits: no branch on the piece's kind or on the board, which the
// varied positions of a search would mispredict.
template <bool kCapturesOnly>
inline int pieceMoves(const std::uint8_t* board, int from, int side, Move* out) {
    const int own = sideBit(side) | kOffBoard;
    const int enemy = sideBit(side ^ 1);
    const StepList& steps = gSteps.lists[pieceKind(board[from])][side & 1][from & 255];
    Move* const start = out;
    for (int i = 0; i < steps.count; ++i) {
        const int to = steps.to[i];
        const int target = board[to];
        const int fits = kCapturesOnly ? (target & enemy) != 0 : (target & own) == 0;
        *out = moveOf(from, to);
        out += static_cast<int>((board[steps.leg[i]] & steps.legMask) == 0) & fits;
    }
    return static_cast<int>(out - start);
}

}  // namespace chuhe::board
