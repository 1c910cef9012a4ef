#include "StaticExchange.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

// The board as the exchange goes on: a private copy of the mailbox from which the pieces that
// left the square are taken, so each look at a point is one load however many have left.
class ExchangeBoard {
  public:
    ExchangeBoard(const Position& position, int target)
        : position_(position),
          target_(target),
          rowBits_(position.rowOccupancy(target)),
          fileBits_(position.fileOccupancy(target)) {
        std::memcpy(board_, position.squares(), sizeof board_);
    }

    int at(int square) const { return board_[square & 255]; }
    void lift(int square) {
        board_[square & 255] = kEmpty;
        if (((square ^ target_) & 0xF0) == 0) rowBits_ &= ~(1u << squareColumn(square));
        if (((square ^ target_) & 0x0F) == 0) fileBits_ &= ~(1u << squareRow(square));
    }

    // The square of `side`'s least valuable piece that attacks `target`, or 0 for none. Kinds the
    // side has none of are not looked for; pieces leave only the board copy, never the counts.
    int leastAttacker(int target, int side) const {
        if (has(side, kSoldier))
            if (const int soldier = soldierAttacker(target, side)) return soldier;
        if (has(side, kAdvisor))
            if (const int guard = palaceAttacker(target, side, kAdvisor, board::kDiagonal)) return guard;
        if (has(side, kElephant))
            if (const int elephant = elephantAttacker(target, side)) return elephant;
        if (has(side, kHorse))
            if (const int horse = horseAttacker(target, side)) return horse;
        if (has(side, kCannon))
            if (const int cannon = lineAttacker(target, pieceCode(side, kCannon), 1)) return cannon;
        if (has(side, kRook))
            if (const int rook = lineAttacker(target, pieceCode(side, kRook), 0)) return rook;
        return palaceAttacker(target, side, kGeneral, board::kOrthogonal);
    }

  private:
    bool has(int side, int kind) const { return position_.kindSlots(side, kind) != 0; }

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

    // Along each line: a Rook as the first piece (`behind` 0), a Cannon as the second (`behind`
    // 1, the first its screen); the row before the file, the lower direction before the higher.
    // The line views read the square's row and file without the pieces that left them.
    int lineAttacker(int target, int wanted, int behind) const {
        const board::LineView& row = board::gLines.rows[squareColumn(target)][rowBits_];
        const board::LineView& file = board::gLines.files[squareRow(target)][fileBits_];
        for (int direction = 0; direction < 2; ++direction) {
            const int rowSteps = behind != 0 ? row.second[direction] : row.first[direction];
            const int rowSquare = board::rowTarget(target, direction, rowSteps);
            if (rowSteps != 0 && at(rowSquare) == wanted) return rowSquare;
            const int fileSteps = behind != 0 ? file.second[direction] : file.first[direction];
            const int fileSquare = board::fileTarget(target, direction, fileSteps);
            if (fileSteps != 0 && at(fileSquare) == wanted) return fileSquare;
        }
        return 0;
    }

    const Position& position_;
    int target_;
    unsigned rowBits_;
    unsigned fileBits_;
    std::uint8_t board_[kSquares];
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
