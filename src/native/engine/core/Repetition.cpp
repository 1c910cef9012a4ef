// Repetitions and the perpetual check and chase rulings of Position (docs/rules-repetition.md).
#include <algorithm>

#include "BoardTables.h"
#include "Position.h"

namespace chuhe {

using namespace board;

// --- Repetitions ----------------------------------------------------------------------------

// Counts earlier occurrences of the current position with the same side to move, back to the
// last capture, null move or irreversible point; `firstIndex` gets the history index of the
// earliest one counted.
int Position::countRepetitions(int recurrence, int& firstIndex) const {
    const int last = historyLength_ - 1;
    int count = 0;
    for (int j = last; j >= 1; --j) {
        const HistoryEntry& entry = history_[j];
        if (entry.move == kNoMove || entry.captured != kEmpty) break;
        const int index = j - 1;
        if (((last - index) & 1) != 0 || history_[index].key != key_) continue;
        firstIndex = index;
        if (++count == recurrence) break;
    }
    return count;
}

bool Position::sideChecksThroughout(int firstIndex, int mover) const {
    const int last = historyLength_ - 1;
    for (int j = firstIndex + 1; j <= last; ++j) {
        const int moverOfJ = ((last - j) & 1) == 0 ? (side_ ^ 1) : side_;
        if (moverOfJ == mover && !history_[j].givesCheck) return false;
    }
    return true;
}

int Position::repetitionVerdict(int recurrence) {
    recurrence = std::max(recurrence, 1);
    int firstIndex = 0;
    if (countRepetitions(recurrence, firstIndex) < recurrence) return kRepNone;
    const int us = side_;
    const int them = side_ ^ 1;
    bool offends[2] = {sideChecksThroughout(firstIndex, kRed), sideChecksThroughout(firstIndex, kBlack)};
    // A check outranks a chase, so chases only matter when nobody checked throughout.
    if (!offends[kRed] && !offends[kBlack]) judgeChases(firstIndex, offends);
    if (offends[us] == offends[them]) return kRepDraw;
    return offends[us] ? kRepSideToMoveOffends : kRepOpponentOffends;
}

// Replays the repeated stretch: a side chases when one and the same opponent piece is among the
// pieces it threatens to win after every one of its moves. Pieces keep their list slot over the
// stretch (it holds no capture), so a slot mask follows a piece wherever it goes.
void Position::judgeChases(int firstIndex, bool chases[2]) {
    Move moves[kMaxHistory];
    int n = 0;
    while (historyLength_ - 1 > firstIndex) {
        moves[n++] = lastMove();
        unmakeMove();
    }
    unsigned targets[2] = {0, 0};
    bool moved[2] = {false, false};
    for (int i = n - 1; i >= 0; --i) {
        const int mover = side_;
        makeMove(moves[i]);
        const unsigned threatened = chasedTargets(mover);
        targets[mover] = moved[mover] ? (targets[mover] & threatened) : threatened;
        moved[mover] = true;
    }
    chases[kRed] = targets[kRed] != 0;
    chases[kBlack] = targets[kBlack] != 0;
}

// The opponent pieces (as a mask of their list slots) that the move just made by `chaser`
// threatens: those the moved piece could win, and those another piece could win only since
// the move (a discovered attack).
unsigned Position::chasedTargets(int chaser) {
    unsigned after[kMaxPiecesPerSide];
    unsigned before[kMaxPiecesPerSide];
    threatsBy(chaser, after);
    const Move move = lastMove();
    unmakeMove();
    threatsBy(chaser, before);
    makeMove(move);
    const int movedSlot = slot_[moveTo(move)];
    unsigned targets = after[movedSlot];
    for (int i = 0; i < listSize_[chaser]; ++i)
        if (i != movedSlot) targets |= after[i] & ~before[i];
    return targets;
}

void Position::threatsBy(int side, unsigned threats[kMaxPiecesPerSide]) {
    for (int i = 0; i < listSize_[side]; ++i)
        threats[i] = threatsOf(list_[side][i]);
}

// The opponent pieces the piece on `square` attacks and could win. Attacks of a General or a
// Soldier, on a General (that is a check) or on a Soldier still on its own side do not count.
unsigned Position::threatsOf(int square) {
    const int kind = pieceKind(board_[square]);
    if (kind == kGeneral || kind == kSoldier) return 0;
    const int side = pieceSide(board_[square]);
    Move captures[kMaxMoves];
    const int n = pieceCaptures(square, side, captures);
    unsigned targets = 0;
    for (int i = 0; i < n; ++i) {
        const int to = moveTo(captures[i]);
        const int target = pieceKind(board_[to]);
        if (target == kGeneral) continue;
        if (target == kSoldier && gTables.ownHalf[side ^ 1][to]) continue;
        if (canWin(square, to)) targets |= 1u << slot_[to];
    }
    return targets;
}

bool Position::canWin(int attackerSquare, int targetSquare) {
    if (!leavesGeneralSafe(moveOf(attackerSquare, targetSquare), true)) return false;
    const int attacker = pieceKind(board_[attackerSquare]);
    const int target = pieceKind(board_[targetSquare]);
    if (target == kRook && (attacker == kHorse || attacker == kCannon)) return true;
    return !canRecapture(attackerSquare, targetSquare);
}

// Whether the target's side could legally take back after the capture.
bool Position::canRecapture(int attackerSquare, int targetSquare) {
    const std::uint64_t key = key_;
    const int side = side_;
    int capturedSlot = 0;
    const int captured = movePiece(attackerSquare, targetSquare, capturedSlot);
    const int defender = pieceSide(captured);
    side_ = defender;
    bool recapture = false;
    for (int i = 0; i < listSize_[defender] && !recapture; ++i)
        recapture = isLegal(moveOf(list_[defender][i], targetSquare));
    side_ = side;
    unmovePiece(attackerSquare, targetSquare, captured, capturedSlot);
    key_ = key;
    return recapture;
}

}  // namespace chuhe
