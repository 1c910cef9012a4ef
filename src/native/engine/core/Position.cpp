/*
 * Holds a xiangqi position as several views of one board (mailbox, piece lists, slot masks, line
 * bits, counts, hash key) that must change together. Text enters through setFen and decodeMove and
 * leaves through fen and moveText. movePiece and unmovePiece shift pieces only; makeMove and
 * unmakeMove wrap them with the side to move, the distance and a history entry, while perft uses
 * the bare pair and flips the side itself. Moves have to be taken back in reverse order, since
 * undoing a capture relies on the list order the capture left behind.
 */
#include "Position.h"

#include <algorithm>

#include "BoardTables.h"

namespace chuhe {

using namespace board;

namespace {

// Indexed by piece kind, which runs from 1 to 7 for real pieces; the '?' at index 0 only keeps the
// letters aligned.
constexpr char kRedLetters[8] = {'?', 'R', 'N', 'B', 'A', 'K', 'C', 'P'};
constexpr char kBlackLetters[8] = {'?', 'r', 'n', 'b', 'a', 'k', 'c', 'p'};

// H and E are accepted as second spellings, but fen() writes N and B, so such a text does not come
// back letter for letter. kEmpty stands for an unknown letter.
int pieceFromLetter(char letter) {
    switch (letter) {
        case 'R':
            return pieceCode(kRed, kRook);
        case 'N':
        case 'H':
            return pieceCode(kRed, kHorse);
        case 'B':
        case 'E':
            return pieceCode(kRed, kElephant);
        case 'A':
            return pieceCode(kRed, kAdvisor);
        case 'K':
            return pieceCode(kRed, kGeneral);
        case 'C':
            return pieceCode(kRed, kCannon);
        case 'P':
            return pieceCode(kRed, kSoldier);
        case 'r':
            return pieceCode(kBlack, kRook);
        case 'n':
        case 'h':
            return pieceCode(kBlack, kHorse);
        case 'b':
        case 'e':
            return pieceCode(kBlack, kElephant);
        case 'a':
            return pieceCode(kBlack, kAdvisor);
        case 'k':
            return pieceCode(kBlack, kGeneral);
        case 'c':
            return pieceCode(kBlack, kCannon);
        case 'p':
            return pieceCode(kBlack, kSoldier);
        default:
            return kEmpty;
    }
}

}  // namespace

// Sixteen bytes per entry are an 8-byte key, a 2-byte move, five one-byte fields and one byte of
// padding. A wider field in HistoryEntry would break this limit.
static_assert(sizeof(Position) <= 1024 + Position::kMaxHistory * 16,
              "a Position stays small besides its history");

// Checks form only, not whether a piece stands there or may move so. For example "b0c2" gives
// squares 52 and 85, hence the move 52 + 85 * 256 = 21812.
Move decodeMove(std::string_view text) {
    if (text.size() != 4) return kNoMove;
    int squares[2];
    for (std::size_t i = 0; i < 2; ++i) {
        const char column = text[2 * i];
        const char row = text[2 * i + 1];
        if (column < 'a' || column > 'i' || row < '0' || row > '9') return kNoMove;
        squares[i] = squareAt(column - 'a', row - '0');
    }
    return moveOf(squares[0], squares[1]);
}

void writeMoveText(Move move, char out[5]) {
    const int from = moveFrom(move);
    const int to = moveTo(move);
    // kNoMove has both squares 0, which lie in the border, so it ends up here. decodeMove turns
    // "0000" back into kNoMove because '0' is no column letter.
    if (!isOnBoard(from) || !isOnBoard(to)) {
        out[0] = out[1] = out[2] = out[3] = '0';
    } else {
        out[0] = static_cast<char>('a' + squareColumn(from));
        out[1] = static_cast<char>('0' + squareRow(from));
        out[2] = static_cast<char>('a' + squareColumn(to));
        out[3] = static_cast<char>('0' + squareRow(to));
    }
    out[4] = '\0';
}

std::string moveText(Move move) {
    char text[5];
    writeMoveText(move, text);
    return std::string(text, 4);
}

// --- Set-up -----------------------------------------------------------------------------------

Position::Position() {
    initialise();
    clearBoard();
    // The accessors read the entry at historyLength_ - 1, so one root entry must exist even before
    // a move is made.
    history_[0] = HistoryEntry{key_, kNoMove, kEmpty, 0, 0, false, true};
    historyLength_ = 1;
}

// Leaves the history alone, so the caller has to write a new root entry afterwards. A general_ of
// 0 can mean "none" because square 0 lies in the border.
void Position::clearBoard() {
    for (int sq = 0; sq < kSquares; ++sq) {
        board_[sq] = gTables.onBoard[sq] ? kEmpty : kOffBoard;
        slot_[sq] = 0;
    }
    std::fill(std::begin(rowBits_), std::end(rowBits_), 0);
    std::fill(std::begin(fileBits_), std::end(fileBits_), 0);
    for (auto& list : list_)
        std::fill(std::begin(list), std::end(list), 0);
    std::fill(std::begin(listSize_), std::end(listSize_), 0);
    for (auto& perSide : kindSlots_)
        std::fill(std::begin(perSide), std::end(perSide), 0);
    std::fill(std::begin(general_), std::end(general_), 0);
    std::fill(std::begin(counts_), std::end(counts_), 0);
    side_ = kRed;
    distance_ = 0;
    key_ = 0;
}

// The point must be empty and the side's list must have room. flipOccupancy toggles, so adding
// twice on one point would clear its line bits again.
void Position::addPiece(int square, int piece) {
    const int side = pieceSide(piece);
    board_[square] = static_cast<std::uint8_t>(piece);
    flipOccupancy(square);
    slot_[square] = listSize_[side];
    kindSlots_[side][pieceKind(piece)] |= static_cast<std::uint16_t>(1u << listSize_[side]);
    list_[side][listSize_[side]++] = static_cast<std::uint8_t>(square);
    ++counts_[piece];
    if (pieceKind(piece) == kGeneral) general_[side] = static_cast<std::uint8_t>(square);
    key_ ^= gTables.zobrist[piece][square];
}

bool Position::setFen(std::string_view fen) {
    clearBoard();
    bool wellFormed = true;
    int row = 9;
    int column = 0;
    std::size_t i = 0;
    for (; i < fen.size() && fen[i] != ' '; ++i) {
        const char c = fen[i];
        if (c == '/') {
            --row;
            column = 0;
            wellFormed = wellFormed && row >= 0;
            continue;
        }
        if (c >= '0' && c <= '9') {
            // A run of empty points; 0 is no run length anyone writes, so it marks the text malformed.
            column = std::min(column + (c - '0'), 10);
            // Column 9 is a full rank and 10 marks an overflow; the cap keeps the number bounded
            // however long the text is. With "55" the column goes 5, then 10, and the text is
            // malformed.
            wellFormed = wellFormed && c != '0' && column <= 9;
            continue;
        }
        const int piece = pieceFromLetter(c);
        // An unknown letter gives kEmpty, whose side works out as 0, so indexing by side stays in
        // range.
        const int side = pieceSide(piece);
        const bool fits = piece != kEmpty && row >= 0 && column <= 8 && listSize_[side] < kMaxPiecesPerSide &&
                          !(pieceKind(piece) == kGeneral && general_[side] != 0);
        if (fits) addPiece(squareAt(column, row), piece);
        wellFormed = wellFormed && fits;
        // The column advances even when nothing was placed, so later pieces of the rank keep their
        // own points.
        column = std::min(column + 1, 10);
    }
    wellFormed = wellFormed && i > 0;
    // One blank, then the side letter.
    if (i + 1 < fen.size() && fen[i + 1] == 'b') {
        side_ = kBlack;
        // The side key is part of the hash exactly while Black is to move; makeMove toggles it on
        // each turn.
        key_ ^= gTables.sideKey;
    }
    // Needs the finished board and side. Both Generals are tested because a FEN, unlike a legal
    // move, may leave the side not to move under attack.
    history_[0] =
        HistoryEntry{key_, kNoMove, kEmpty, 0, 0, generalInDanger(side_), !generalInDanger(side_ ^ 1)};
    historyLength_ = 1;
    distance_ = 0;
    return wellFormed;
}

std::string Position::fen() const {
    std::string text;
    for (int row = 9; row >= 0; --row) {
        if (row != 9) text += '/';
        int empties = 0;
        for (int column = 0; column <= 8; ++column) {
            const int piece = board_[squareAt(column, row)];
            if (piece == kEmpty) {
                ++empties;
                continue;
            }
            // A run of empties is written only when a piece or the end of the rank closes it. A
            // rank with Cannons on columns 1 and 7 gives "1C5C" here and its last "1" after the
            // loop.
            if (empties > 0) text += static_cast<char>('0' + empties);
            empties = 0;
            text +=
                pieceSide(piece) == kRed ? kRedLetters[pieceKind(piece)] : kBlackLetters[pieceKind(piece)];
        }
        if (empties > 0) text += static_cast<char>('0' + empties);
    }
    text += side_ == kRed ? " w" : " b";
    return text;
}

// --- Make and unmake --------------------------------------------------------------------------

std::uint64_t Position::keyAfter(Move move) const {
    const Tables& t = gTables;
    const int from = moveFrom(move);
    const int to = moveTo(move);
    const int piece = board_[from];
    const int captured = board_[to];
    // Applies the same changes as movePiece plus the side key, without touching the position. The
    // mask maps kOffBoard (32) to 0, which bounds the table index.
    std::uint64_t key = key_ ^ t.sideKey ^ t.zobrist[piece & 31][from] ^ t.zobrist[piece & 31][to];
    if (captured != kEmpty) key ^= t.zobrist[captured & 31][to];
    return key;
}

// Expects a piece on `from` and no piece of the same side on `to`, both on the board. Side,
// history and the side key are left to the caller; capturedSlot means something only when a piece
// was captured.
int Position::movePiece(int from, int to, int& capturedSlot) {
    const Tables& t = gTables;
    const int piece = board_[from];
    const int captured = board_[to];
    const int side = pieceSide(piece);
    key_ ^= t.zobrist[piece][from] ^ t.zobrist[piece][to];
    capturedSlot = 0;
    if (captured != kEmpty) {
        // The last piece of the list fills the gap; unmovePiece reverses this exactly, so list
        // order (and so every piece's slot) is the same after make and unmake.
        const int other = side ^ 1;
        const int slot = slot_[to];
        const int last = --listSize_[other];
        const int lastSquare = list_[other][last];
        list_[other][slot] = static_cast<std::uint8_t>(lastSquare);
        slot_[lastSquare] = static_cast<std::uint8_t>(slot);
        // Must come before moveKindSlot. If Horses hold slots 1 and 4 and slot 1 is captured,
        // clearing 1 and then moving 4 to 1 leaves {1}; the other order would leave the mask
        // empty.
        kindSlots_[other][pieceKind(captured)] &= static_cast<std::uint16_t>(~(1u << slot));
        // When the captured piece was itself the last one, nothing moves, and the call would set
        // the bit just cleared.
        if (last != slot) moveKindSlot(other, pieceKind(board_[lastSquare]), last, slot);
        --counts_[captured];
        if (pieceKind(captured) == kGeneral) general_[other] = 0;
        key_ ^= t.zobrist[captured][to];
        capturedSlot = slot;
    } else {
        // On a capture the target stays occupied, so its line bits flip only for a quiet move.
        flipOccupancy(to);
    }
    flipOccupancy(from);
    board_[to] = static_cast<std::uint8_t>(piece);
    board_[from] = kEmpty;
    // The mover keeps its slot, so its kind mask needs no change. slot_ of an empty square is
    // stale and must not be read.
    const int slot = slot_[from];
    list_[side][slot] = static_cast<std::uint8_t>(to);
    slot_[to] = static_cast<std::uint8_t>(slot);
    if (pieceKind(piece) == kGeneral) general_[side] = static_cast<std::uint8_t>(to);
    return captured;
}

// Undoes everything movePiece did except the key, which callers restore from a saved copy.
void Position::unmovePiece(int from, int to, int captured, int capturedSlot) {
    const int piece = board_[to];
    const int side = pieceSide(piece);
    board_[from] = static_cast<std::uint8_t>(piece);
    const int slot = slot_[to];
    list_[side][slot] = static_cast<std::uint8_t>(from);
    slot_[from] = static_cast<std::uint8_t>(slot);
    if (pieceKind(piece) == kGeneral) general_[side] = static_cast<std::uint8_t>(from);
    board_[to] = static_cast<std::uint8_t>(captured);
    flipOccupancy(from);
    if (captured == kEmpty) {
        flipOccupancy(to);
        return;
    }
    const int other = side ^ 1;
    // Mirror of the capture: with four pieces left and capturedSlot 1, the piece in slot 1 returns
    // to slot 4 and the captured one takes slot 1 again.
    const int end = listSize_[other]++;
    const int displaced = list_[other][capturedSlot];
    list_[other][end] = static_cast<std::uint8_t>(displaced);
    slot_[displaced] = static_cast<std::uint8_t>(end);
    // Before the captured piece's bit is set, for otherwise this would clear it again when both
    // pieces are of the same kind.
    if (capturedSlot != end) moveKindSlot(other, pieceKind(board_[displaced]), capturedSlot, end);
    kindSlots_[other][pieceKind(captured)] |= static_cast<std::uint16_t>(1u << capturedSlot);
    list_[other][capturedSlot] = static_cast<std::uint8_t>(to);
    slot_[to] = static_cast<std::uint8_t>(capturedSlot);
    ++counts_[captured];
    if (pieceKind(captured) == kGeneral) general_[other] = static_cast<std::uint8_t>(to);
}

// Plays the move first and tests the General on the resulting board, taking the move back if it is
// attacked. Movement rules are not checked, so the caller must supply a pseudo-legal move.
bool Position::makeMove(Move move) {
    if (historyLength_ >= kMaxHistory) return false;
    const int from = moveFrom(move);
    const int to = moveTo(move);
    // Cheap guards so that a stray move cannot corrupt the board.
    if ((board_[from] & sideBit(side_)) == 0 || (board_[to] & (sideBit(side_) | kOffBoard)) != 0)
        return false;
    const std::uint64_t keyBefore = key_;
    int capturedSlot = 0;
    const int captured = movePiece(from, to, capturedSlot);
    // Reads side_ and the latest history entry, so it has to run before the side flips and the new
    // entry is pushed.
    if (moverGeneralAttacked(from, to)) {
        unmovePiece(from, to, captured, capturedSlot);
        key_ = keyBefore;
        return false;
    }
    side_ ^= 1;
    key_ ^= gTables.sideKey;
    const HistoryEntry& previous = history_[historyLength_ - 1];
    HistoryEntry& entry = history_[historyLength_++];
    entry.key = key_;
    entry.move = move;
    entry.captured = static_cast<std::uint8_t>(captured);
    entry.capturedSlot = static_cast<std::uint8_t>(capturedSlot);
    // The previous entry's moverSafe speaks of the side that was not to move then, which is the
    // opponent this move may check.
    entry.givesCheck = moveGivesCheck(from, to, previous.moverSafe);
    entry.moverSafe = true;  // the test above refused every move leaving the mover's General attacked
    // From a count of 12, a capture gives 0, a check or an answer to one keeps 12, and any other
    // quiet move gives 13.
    if (captured != kEmpty)
        entry.nonCaptures = 0;
    else if (entry.givesCheck || previous.givesCheck)
        entry.nonCaptures = previous.nonCaptures;
    else
        entry.nonCaptures = static_cast<std::uint8_t>(std::min(previous.nonCaptures + 1, kNonCaptureLimit));
    ++distance_;
    return true;
}

void Position::unmakeMove() {
    // The root entry has no move to take back.
    if (historyLength_ <= 1) return;
    const HistoryEntry& entry = history_[historyLength_ - 1];
    if (entry.move == kNoMove) {
        unmakeNullMove();
        return;
    }
    --historyLength_;
    side_ ^= 1;
    unmovePiece(moveFrom(entry.move), moveTo(entry.move), entry.captured, entry.capturedSlot);
    // The entry below holds the full key, side key included, so nothing needs to be XORed out.
    key_ = history_[historyLength_ - 1].key;
    --distance_;
}

bool Position::makeNullMove() {
    if (historyLength_ >= kMaxHistory) return false;
    const HistoryEntry& previous = history_[historyLength_ - 1];
    side_ ^= 1;
    key_ ^= gTables.sideKey;
    // The side that passed is now the one not to move, so it is safe exactly if it was not in
    // check before. The non-capture count carries over unchanged.
    history_[historyLength_] = HistoryEntry{
        key_, kNoMove, kEmpty, 0, previous.nonCaptures, generalInDanger(side_), !previous.givesCheck};
    ++historyLength_;
    ++distance_;
    return true;
}

// Moves no piece, so the latest entry must be a null move; unmakeMove handles either sort.
void Position::unmakeNullMove() {
    if (historyLength_ <= 1) return;
    --historyLength_;
    side_ ^= 1;
    key_ = history_[historyLength_ - 1].key;
    --distance_;
}

void Position::setIrreversiblePoint() {
    const HistoryEntry& current = history_[historyLength_ - 1];
    // `current` may be history_[0] itself; the new entry is built in full before it is assigned.
    // Earlier moves can no longer be unmade.
    history_[0] = HistoryEntry{key_, kNoMove, kEmpty, 0, 0, current.givesCheck, current.moverSafe};
    historyLength_ = 1;
    distance_ = 0;
}

// --- Perft ------------------------------------------------------------------------------------

std::uint64_t Position::perft(int depth) {
    if (depth <= 0) return 1;
    return perftLeaves(depth);
}

std::uint64_t Position::perftLeaves(int depth) {
    Move moves[kMaxMoves];
    const int n = generateLegalMoves(moves);
    // The legal moves are counted without being made, so the last ply costs one generation per
    // parent.
    if (depth == 1) return static_cast<std::uint64_t>(n);
    std::uint64_t leaves = 0;
    const std::uint64_t key = key_;
    for (int i = 0; i < n; ++i) {
        const int from = moveFrom(moves[i]);
        const int to = moveTo(moves[i]);
        int capturedSlot = 0;
        // These moves are already legal, so makeMove's test is skipped. No history entry is
        // written, hence kMaxHistory does not limit the depth.
        const int captured = movePiece(from, to, capturedSlot);
        side_ ^= 1;
        leaves += perftLeaves(depth - 1);
        side_ ^= 1;
        unmovePiece(from, to, captured, capturedSlot);
        key_ = key;
    }
    return leaves;
}

}  // namespace chuhe
