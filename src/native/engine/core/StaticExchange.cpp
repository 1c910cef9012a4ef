#include "StaticExchange.h"

#include <algorithm>
#include <cstdint>

#include "BoardTables.h"
#include "Evaluate.h"

namespace chuhe {

namespace {

using board::gTables;

// A General that recaptures must not be capturable itself: its value keeps it out of any
// exchange the other side can still answer.
constexpr int kGeneralValue = 10000;

int exchangeValue(int piece) {
    return pieceKind(piece) == kGeneral ? kGeneralValue : Evaluator::pieceValue(piece);
}

// The board as the exchange goes on: the position's pieces without those that left the square.
class ExchangeBoard {
  public:
    ExchangeBoard(const Position& position, int target)
        : position_(position),
          target_(target),
          rowBits_(position.rowOccupancy(target)),
          fileBits_(position.fileOccupancy(target)) {}

    int at(int square) const {
        const int piece = position_.pieceAt(square);
        return piece != kOffBoard && gone(square) ? kEmpty : piece;
    }
    void lift(int square) {
        gone_[(square >> 6) & 3] |= std::uint64_t{1} << (square & 63);
        if (((square ^ target_) & 0xF0) == 0) rowBits_ &= ~(1u << squareColumn(square));
        if (((square ^ target_) & 0x0F) == 0) fileBits_ &= ~(1u << squareRow(square));
    }

    // The square of `side`'s least valuable piece that attacks `target`, or 0 for none.
    int leastAttacker(int target, int side) const {
        if (const int soldier = soldierAttacker(target, side)) return soldier;
        if (const int guard = palaceAttacker(target, side, kAdvisor, board::kDiagonal)) return guard;
        if (const int elephant = elephantAttacker(target, side)) return elephant;
        if (const int horse = horseAttacker(target, side)) return horse;
        int rook = 0;
        int cannon = 0;
        lineAttackers(target, side, rook, cannon);
        if (cannon != 0) return cannon;
        if (rook != 0) return rook;
        return palaceAttacker(target, side, kGeneral, board::kOrthogonal);
    }

  private:
    bool gone(int square) const { return (gone_[(square >> 6) & 3] >> (square & 63)) & 1; }

    int soldierAttacker(int target, int side) const {
        const int soldier = pieceCode(side, kSoldier);
        const int behind = target - board::forwardStep(side);
        if (at(behind) == soldier) return behind;
        for (const int beside : {target - 1, target + 1})
            if (at(beside) == soldier && !gTables.ownHalf[side][beside]) return beside;
        return 0;
    }

    int palaceAttacker(int target, int side, int kind, const int (&steps)[4]) const {
        if (!gTables.palace[side][target]) return 0;
        for (const int step : steps)
            if (at(target + step) == pieceCode(side, kind)) return target + step;
        return 0;
    }

    int elephantAttacker(int target, int side) const {
        if (!gTables.ownHalf[side][target]) return 0;
        for (const int step : board::kDiagonal)
            if (at(target + 2 * step) == pieceCode(side, kElephant) && at(target + step) == kEmpty)
                return target + 2 * step;
        return 0;
    }

    int horseAttacker(int target, int side) const {
        for (const board::Jump& jump : board::kHorseJumps) {
            const int horse = target - jump.delta;
            if (at(horse) == pieceCode(side, kHorse) && at(horse + jump.leg) == kEmpty) return horse;
        }
        return 0;
    }

    // Along each line: a Rook as the first piece, a Cannon as the second (the first its screen).
    // The line views read the square's row and file without the pieces that left them.
    void lineAttackers(int target, int side, int& rook, int& cannon) const {
        const board::LineView& row = board::gLines.rows[squareColumn(target)][rowBits_];
        const board::LineView& file = board::gLines.files[squareRow(target)][fileBits_];
        for (int direction = 0; direction < 2; ++direction) {
            noteLinePiece(board::rowTarget(target, direction, row.first[direction]), row.first[direction],
                          pieceCode(side, kRook), rook);
            noteLinePiece(board::rowTarget(target, direction, row.second[direction]), row.second[direction],
                          pieceCode(side, kCannon), cannon);
            noteLinePiece(board::fileTarget(target, direction, file.first[direction]), file.first[direction],
                          pieceCode(side, kRook), rook);
            noteLinePiece(board::fileTarget(target, direction, file.second[direction]),
                          file.second[direction], pieceCode(side, kCannon), cannon);
        }
    }

    void noteLinePiece(int square, int steps, int wanted, int& found) const {
        if (steps != 0 && found == 0 && position_.pieceAt(square) == wanted) found = square;
    }

    const Position& position_;
    int target_;
    unsigned rowBits_;
    unsigned fileBits_;
    std::uint64_t gone_[4] = {};
};

}  // namespace

int staticExchange(const Position& position, Move move) {
    const int from = moveFrom(move);
    const int to = moveTo(move);
    ExchangeBoard board(position, to);
    // gains[d]: what the side making the d-th capture has won if the exchange stops after it.
    int gains[40];
    int depth = 0;
    gains[0] = exchangeValue(position.pieceAt(to));
    int onTarget = position.pieceAt(from);
    int side = pieceSide(onTarget) ^ 1;
    board.lift(from);
    while (depth < 39) {
        const int attacker = board.leastAttacker(to, side);
        if (attacker == 0) break;
        ++depth;
        gains[depth] = exchangeValue(onTarget) - gains[depth - 1];
        onTarget = board.at(attacker);
        board.lift(attacker);
        side ^= 1;
    }
    // Backwards: each side takes the better of stopping and capturing.
    while (depth > 0) {
        --depth;
        gains[depth] = -std::max(-gains[depth], gains[depth + 1]);
    }
    return gains[0];
}

}  // namespace chuhe
