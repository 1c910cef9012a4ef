// Attacks, move generation and the legality tests of Position.
#include <algorithm>

#include "BoardTables.h"
#include "Position.h"

namespace chuhe {

using namespace board;

// --- Attacks ----------------------------------------------------------------------------------

namespace {

// The view of `square`'s file (`onFile`) or row shows a piece of side bit `by` attacking it from
// `direction`: a Rook as the first piece, a Cannon as the second, or with `generalFaces` the
// General as the first. Both points are read before either is tested (where the view found no
// piece the read is of `square` itself and ignored), so the compiler may test them without
// branches.
inline bool viewShowsAttack(const Position& p, const LineView& view, int square, bool onFile, int direction,
                            int by, bool generalFaces) {
    const int first = view.first[direction];
    const int second = view.second[direction];
    const int firstPiece =
        p.pieceAt(onFile ? fileTarget(square, direction, first) : rowTarget(square, direction, first));
    const int secondPiece =
        p.pieceAt(onFile ? fileTarget(square, direction, second) : rowTarget(square, direction, second));
    return (first != 0 && (firstPiece == (by | kRook) || (generalFaces && firstPiece == (by | kGeneral)))) ||
           (second != 0 && secondPiece == (by | kCannon));
}

}  // namespace

bool Position::isAttacked(int square, int bySide) const {
    const Tables& t = gTables;
    if (square < 0 || square >= kSquares || !t.onBoard[square]) return false;
    const int by = sideBit(bySide);
    // Rook and Cannon lines: the first piece along each direction, and the one behind it. Each
    // line's view is read once for both directions.
    if ((kindSlots_[bySide][kRook] | kindSlots_[bySide][kCannon]) != 0) {
        const LineView& file = fileView(*this, square);
        const LineView& row = rowView(*this, square);
        for (int direction = 0; direction < 2; ++direction) {
            if (viewShowsAttack(*this, file, square, true, direction, by, false) ||
                viewShowsAttack(*this, row, square, false, direction, by, false))
                return true;
        }
    }
    // Horses: the leg of a jump towards `square` is the square's diagonal neighbour.
    if (kindSlots_[bySide][kHorse] != 0) {
        for (const Jump& jump : kHorseJumps) {
            const int horse = square - jump.delta;
            if (board_[horse] == (by | kHorse) && board_[horse + jump.leg] == kEmpty) return true;
        }
    }
    const int soldier = by | kSoldier;
    if (board_[square - forwardStep(bySide)] == soldier) return true;
    if (board_[square - 1] == soldier && !t.ownHalf[bySide][square - 1]) return true;
    if (board_[square + 1] == soldier && !t.ownHalf[bySide][square + 1]) return true;
    if (t.palace[bySide][square]) {
        for (int d : kDiagonal)
            if (board_[square + d] == (by | kAdvisor)) return true;
        for (int d : kOrthogonal)
            if (board_[square + d] == (by | kGeneral)) return true;
    }
    if (t.ownHalf[bySide][square]) {
        for (int d : kDiagonal)
            if (board_[square + 2 * d] == (by | kElephant) && board_[square + d] == kEmpty) return true;
    }
    return false;
}

bool Position::generalsFace() const {
    const int red = general_[kRed];
    const int black = general_[kBlack];
    if (red == 0 || black == 0 || squareColumn(red) != squareColumn(black)) return false;
    const int direction = black > red ? 1 : 0;
    const int steps = fileView(*this, red).first[direction];
    return steps != 0 && fileTarget(red, direction, steps) == black;
}

bool Position::generalInDanger(int side) const {
    const int general = general_[side];
    if (general == 0) return false;
    return isAttacked(general, side ^ 1) || generalsFace();
}

// Places the piece on its target for a moment: the board is put back before returning.
bool Position::leavesGeneralSafe(Move move, bool wasInCheck) const {
    const int from = moveFrom(move);
    const int to = moveTo(move);
    const std::uint8_t piece = board_[from];
    const std::uint8_t captured = board_[to];
    const int side = pieceSide(piece);
    const std::uint8_t general = general_[side];
    board_[to] = piece;
    board_[from] = kEmpty;
    flipOccupancy(from);
    if (captured == kEmpty) flipOccupancy(to);
    if (pieceKind(piece) == kGeneral) general_[side] = static_cast<std::uint8_t>(to);
    // A captured General cannot attack; hide it from the facing test.
    const int otherSide = side ^ 1;
    const std::uint8_t otherGeneral = general_[otherSide];
    if (captured == pieceCode(otherSide, kGeneral)) general_[otherSide] = 0;
    const bool safe = !generalAttackedAfter(side, from, to, wasInCheck);
    general_[otherSide] = otherGeneral;
    general_[side] = general;
    board_[from] = piece;
    board_[to] = captured;
    flipOccupancy(from);
    if (captured == kEmpty) flipOccupancy(to);
    return safe;
}

// --- Move generation --------------------------------------------------------------------------

// The moves (or captures) of the piece on `from`, in the order pieceMoves gives them; Rooks and
// Cannons read how far each line is open from the line views instead of walking it. Inlined into
// the generators' loops: a call for every piece costs more than the moves of most pieces.
template <bool kCapturesOnly>
[[gnu::always_inline]] inline int Position::movesOfPiece(int from, int side, Move* out) const {
    const int kind = pieceKind(board_[from]);
    if (kind != kRook && kind != kCannon) return pieceMoves<kCapturesOnly>(board_, from, side, out);
    const int enemy = sideBit(side ^ 1);
    const LineView& file = fileView(*this, from);
    const LineView& row = rowView(*this, from);
    const int column = squareColumn(from);
    const int rank = squareRow(from);
    Move* const start = out;
    // One direction: the empty points up to the first piece (or the edge), then the capture; a
    // step count of 0 names `from` itself, which holds no enemy piece.
    auto line = [&](int step, int firstSteps, int edgeSteps, int captureSteps) {
        if constexpr (!kCapturesOnly) {
            const int empties = firstSteps != 0 ? firstSteps - 1 : edgeSteps;
            for (int k = 1; k <= empties; ++k)
                *out++ = moveOf(from, from + k * step);
        }
        const int to = from + captureSteps * step;
        *out = moveOf(from, to);
        out += static_cast<int>((board_[to] & enemy) != 0);
    };
    const bool rook = kind == kRook;
    // Down the file, left along the row, right, up the file: the order of kOrthogonal.
    line(-16, file.first[0], rank, rook ? file.first[0] : file.second[0]);
    line(-1, row.first[0], column, rook ? row.first[0] : row.second[0]);
    line(1, row.first[1], 8 - column, rook ? row.first[1] : row.second[1]);
    line(16, file.first[1], 9 - rank, rook ? file.first[1] : file.second[1]);
    return static_cast<int>(out - start);
}

template <bool kCapturesOnly>
int Position::movesOfSide(Move* moves) const {
    const int side = side_;
    const std::uint8_t* list = list_[side];
    const int size = listSize_[side];
    int n = 0;
    for (int i = 0; i < size; ++i)
        n += movesOfPiece<kCapturesOnly>(list[i], side, moves + n);
    return n;
}

int Position::generateMoves(Move* moves) const {
    return movesOfSide<false>(moves);
}

int Position::generateCaptures(Move* moves) const {
    return movesOfSide<true>(moves);
}

int Position::pieceCaptures(int from, int side, Move* out) const {
    return movesOfPiece<true>(from, side, out);
}

// A piece of `bySide` attacks the General on `general` along the line from it through `towards`:
// a Rook, a Cannon, or on a file the other General facing it.
bool Position::lineAttack(int general, int towards, int bySide) const {
    const bool onFile = ((general ^ towards) & 0x0F) == 0;
    const LineView& view = onFile ? fileView(*this, general) : rowView(*this, general);
    return viewShowsAttack(*this, view, general, onFile, towards > general ? 1 : 0, sideBit(bySide), onFile);
}

// A Horse of `bySide` attacks `general` through the empty leg point `leg`.
bool Position::horseThroughLeg(int general, int leg, int bySide) const {
    if (board_[leg] != kEmpty) return false;
    for (const Jump& jump : kHorseJumps) {
        const int horse = general - jump.delta;
        if (horse + jump.leg == leg && board_[horse] == pieceCode(bySide, kHorse)) return true;
    }
    return false;
}

// A piece of `side` went from `from` to `to` (made, or placed for a moment). A side that was not
// in check can only be exposed through the lines of its General that the move touched
// (a Rook's line opened, a Cannon's screen placed, the facing file opened) or a Horse's leg freed
// on a diagonal neighbour. Advisors, Elephants and the other General cannot reach a General in
// its own palace; outside it (only a FEN can put it there) every attack is tested.
bool Position::generalAttackedAfter(int side, int from, int to, bool wasInCheck) const {
    const int general = general_[side];
    if (general == 0) return false;
    if (wasInCheck || general == to || !gTables.palace[side][general]) return generalInDanger(side);
    const int enemy = side ^ 1;
    return (sameLine(from, general) && lineAttack(general, from, enemy)) ||
           (sameLine(to, general) && lineAttack(general, to, enemy)) ||
           (diagonalNeighbours(from, general) && horseThroughLeg(general, from, enemy));
}

// Called after the move from `from` to `to` was made and the side to move switched. When the
// opponent's General was safe before the move, only the lines of that General the move touched,
// a Horse's leg freed next to it, or the moved piece itself as a Horse or Soldier can attack it
// now: Advisors, Elephants and the mover's own General never reach a General in its palace.
bool Position::moveGivesCheck(int from, int to, bool opponentWasSafe) const {
    const int general = general_[side_];
    if (general == 0) return false;
    if (!opponentWasSafe || !gTables.palace[side_][general]) return generalInDanger(side_);
    const int mover = side_ ^ 1;
    if (sameLine(from, general) && lineAttack(general, from, mover)) return true;
    if (sameLine(to, general) && lineAttack(general, to, mover)) return true;
    if (diagonalNeighbours(from, general) && horseThroughLeg(general, from, mover)) return true;
    switch (pieceKind(board_[to])) {
        case kHorse: {
            const int leg = gTables.horseLeg[general - to + 256];
            return leg != 0 && board_[to + leg] == kEmpty;
        }
        case kSoldier:
            return general == to + forwardStep(mover) ||
                   ((general == to + 1 || general == to - 1) && !gTables.ownHalf[mover][to]);
        default:
            return false;
    }
}

int Position::generateLegalMoves(Move* moves) const {
    const int n = generateMoves(moves);
    const int general = general_[side_];
    const bool checked = generalInDanger(side_);
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        const Move move = moves[i];
        const int from = moveFrom(move);
        const int to = moveTo(move);
        // Away from the General's lines and its diagonal neighbours a move cannot expose it.
        const bool mayExpose = checked || from == general || general == 0 || sameLine(from, general) ||
                               sameLine(to, general) || diagonalNeighbours(from, general);
        if (!mayExpose || leavesGeneralSafe(move, checked)) moves[kept++] = move;
    }
    return kept;
}

bool Position::isPseudoLegal(Move move) const {
    const Tables& t = gTables;
    const int from = moveFrom(move);
    const int to = moveTo(move);
    const int piece = board_[from];
    if (!t.onBoard[from] || (piece & sideBit(side_)) == 0) return false;
    if ((board_[to] & (sideBit(side_) | kOffBoard)) != 0) return false;
    const int d = to - from;
    switch (pieceKind(piece)) {
        case kGeneral:
            return t.palace[side_][to] && (d == 1 || d == -1 || d == 16 || d == -16);
        case kAdvisor:
            return t.palace[side_][to] && diagonalNeighbours(from, to);
        case kElephant:
            return t.ownHalf[side_][to] && (d == 30 || d == -30 || d == 34 || d == -34) &&
                   board_[from + d / 2] == kEmpty;
        case kHorse: {
            const int leg = t.horseLeg[d + 256];
            return leg != 0 && board_[from + leg] == kEmpty;
        }
        case kSoldier:
            return d == forwardStep(side_) || (!t.ownHalf[side_][from] && (d == 1 || d == -1));
        case kRook:
        case kCannon: {
            if (!sameLine(from, to)) return false;
            const int step = (d & 15) == 0 ? (d > 0 ? 16 : -16) : (d > 0 ? 1 : -1);
            int between = 0;
            for (int sq = from + step; sq != to; sq += step)
                between += board_[sq] != kEmpty;
            if (pieceKind(piece) == kRook) return between == 0;
            return board_[to] == kEmpty ? between == 0 : between == 1;
        }
        default:
            return false;
    }
}

bool Position::isLegal(Move move) const {
    return isPseudoLegal(move) && leavesGeneralSafe(move, true);
}

bool Position::hasNoLegalMove() const {
    Move moves[kMaxMoves];
    const int n = generateMoves(moves);
    const bool checked = generalInDanger(side_);
    // The generators count exactly the moves they kept, which the analyzer cannot follow through
    // their branch-free writes.
    for (int i = 0; i < n; ++i)
        if (leavesGeneralSafe(moves[i], checked)) return false;  // NOLINT(clang-analyzer-core.CallAndMessage)
    return true;
}

bool Position::isMaterialDraw() const {
    for (int side : {kRed, kBlack})
        for (int kind : {kRook, kHorse, kCannon, kSoldier})
            if (counts_[pieceCode(side, kind)] != 0) return false;
    return true;
}

}  // namespace chuhe
