#include "Position.h"

#include <algorithm>

namespace chuhe {

namespace {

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

Tables gTables;

// splitmix64: a fixed seed gives the same keys on every run.
std::uint64_t nextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void buildTables() {
    Tables& t = gTables;
    for (int sq = 0; sq < kSquares; ++sq) {
        const int column = squareColumn(sq);
        const int row = squareRow(sq);
        t.onBoard[sq] = isOnBoard(sq);
        const bool palaceColumn = column >= 3 && column <= 5;
        t.palace[kRed][sq] = t.onBoard[sq] && palaceColumn && row <= 2;
        t.palace[kBlack][sq] = t.onBoard[sq] && palaceColumn && row >= 7;
        t.ownHalf[kRed][sq] = t.onBoard[sq] && row <= 4;
        t.ownHalf[kBlack][sq] = t.onBoard[sq] && row >= 5;
    }
    for (int& leg : t.horseLeg)
        leg = 0;
    for (const Jump& jump : kHorseJumps)
        t.horseLeg[jump.delta + 256] = jump.leg;
    std::uint64_t state = 0x43687568652D3130ull;
    for (auto& perPiece : t.zobrist)
        for (std::uint64_t& key : perPiece)
            key = nextRandom(state);
    t.sideKey = nextRandom(state);
}

constexpr char kRedLetters[8] = {'?', 'R', 'N', 'B', 'A', 'K', 'C', 'P'};
constexpr char kBlackLetters[8] = {'?', 'r', 'n', 'b', 'a', 'k', 'c', 'p'};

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

bool sameLine(int a, int b) {
    return ((a ^ b) & 0xF0) == 0 || ((a ^ b) & 0x0F) == 0;
}

bool diagonalNeighbours(int a, int b) {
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

}  // namespace

static_assert(sizeof(Position) <= 1024 + Position::kMaxHistory * 16,
              "a Position stays small besides its history");

void initialise() {
    static const bool built = (buildTables(), true);
    (void)built;
}

Move decodeMove(std::string_view text) {
    if (text.size() != 4) return kNoMove;
    int squares[2];
    for (int i = 0; i < 2; ++i) {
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
    history_[0] = HistoryEntry{key_, kNoMove, kEmpty, 0, 0, false};
    historyLength_ = 1;
}

void Position::clearBoard() {
    for (int sq = 0; sq < kSquares; ++sq) {
        board_[sq] = gTables.onBoard[sq] ? kEmpty : kOffBoard;
        slot_[sq] = 0;
    }
    for (auto& list : list_)
        std::fill(std::begin(list), std::end(list), 0);
    std::fill(std::begin(listSize_), std::end(listSize_), 0);
    std::fill(std::begin(general_), std::end(general_), 0);
    std::fill(std::begin(counts_), std::end(counts_), 0);
    side_ = kRed;
    distance_ = 0;
    key_ = 0;
}

void Position::addPiece(int square, int piece) {
    const int side = pieceSide(piece);
    board_[square] = static_cast<std::uint8_t>(piece);
    slot_[square] = listSize_[side];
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
            wellFormed = wellFormed && c != '0' && column <= 9;
            continue;
        }
        const int piece = pieceFromLetter(c);
        const int side = pieceSide(piece);
        const bool fits = piece != kEmpty && row >= 0 && column <= 8 && listSize_[side] < kMaxPiecesPerSide &&
                          !(pieceKind(piece) == kGeneral && general_[side] != 0);
        if (fits) addPiece(squareAt(column, row), piece);
        wellFormed = wellFormed && fits;
        column = std::min(column + 1, 10);
    }
    wellFormed = wellFormed && i > 0;
    // One blank, then the side letter.
    if (i + 1 < fen.size() && fen[i + 1] == 'b') {
        side_ = kBlack;
        key_ ^= gTables.sideKey;
    }
    history_[0] = HistoryEntry{key_, kNoMove, kEmpty, 0, 0, generalInDanger(side_)};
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

// --- Attacks ----------------------------------------------------------------------------------

bool Position::isAttacked(int square, int bySide) const {
    const Tables& t = gTables;
    if (square < 0 || square >= kSquares || !t.onBoard[square]) return false;
    const int by = sideBit(bySide);
    // Rook and Cannon lines.
    for (int d : kOrthogonal) {
        int sq = square + d;
        while (board_[sq] == kEmpty)
            sq += d;
        if (board_[sq] == kOffBoard) continue;
        if (board_[sq] == (by | kRook)) return true;
        for (sq += d; board_[sq] == kEmpty; sq += d) {
        }
        if (board_[sq] == (by | kCannon)) return true;
    }
    // Horses: the leg of a jump towards `square` is the square's diagonal neighbour.
    for (const Jump& jump : kHorseJumps) {
        const int horse = square - jump.delta;
        if (board_[horse] == (by | kHorse) && board_[horse + jump.leg] == kEmpty) return true;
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
    const int step = black > red ? 16 : -16;
    for (int sq = red + step; sq != black; sq += step)
        if (board_[sq] != kEmpty) return false;
    return true;
}

bool Position::generalInDanger(int side) const {
    const int general = general_[side];
    if (general == 0) return false;
    return isAttacked(general, side ^ 1) || generalsFace();
}

// Places the piece on its target for a moment: the board is put back before returning.
bool Position::leavesGeneralSafe(Move move) const {
    const int from = moveFrom(move);
    const int to = moveTo(move);
    const std::uint8_t piece = board_[from];
    const std::uint8_t captured = board_[to];
    const int side = pieceSide(piece);
    const std::uint8_t general = general_[side];
    board_[to] = piece;
    board_[from] = kEmpty;
    if (pieceKind(piece) == kGeneral) general_[side] = static_cast<std::uint8_t>(to);
    // A captured General cannot attack; hide it from the facing test.
    const int otherSide = side ^ 1;
    const std::uint8_t otherGeneral = general_[otherSide];
    if (captured == pieceCode(otherSide, kGeneral)) general_[otherSide] = 0;
    const bool safe = !generalInDanger(side);
    general_[otherSide] = otherGeneral;
    general_[side] = general;
    board_[from] = piece;
    board_[to] = captured;
    return safe;
}

// --- Move generation --------------------------------------------------------------------------

int Position::generateMoves(Move* moves) const {
    int n = 0;
    for (int i = 0; i < listSize_[side_]; ++i)
        n += pieceMoves<false>(board_, list_[side_][i], side_, moves + n);
    return n;
}

int Position::generateCaptures(Move* moves) const {
    int n = 0;
    for (int i = 0; i < listSize_[side_]; ++i)
        n += pieceMoves<true>(board_, list_[side_][i], side_, moves + n);
    return n;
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
        if (!mayExpose || leavesGeneralSafe(move)) moves[kept++] = move;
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
    return isPseudoLegal(move) && leavesGeneralSafe(move);
}

bool Position::hasNoLegalMove() const {
    Move moves[kMaxMoves];
    const int n = generateMoves(moves);
    for (int i = 0; i < n; ++i)
        if (leavesGeneralSafe(moves[i])) return false;
    return true;
}

bool Position::isMaterialDraw() const {
    for (int side : {kRed, kBlack})
        for (int kind : {kRook, kHorse, kCannon, kSoldier})
            if (counts_[pieceCode(side, kind)] != 0) return false;
    return true;
}

// --- Make and unmake --------------------------------------------------------------------------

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
        --counts_[captured];
        if (pieceKind(captured) == kGeneral) general_[other] = 0;
        key_ ^= t.zobrist[captured][to];
        capturedSlot = slot;
    }
    board_[to] = static_cast<std::uint8_t>(piece);
    board_[from] = kEmpty;
    const int slot = slot_[from];
    list_[side][slot] = static_cast<std::uint8_t>(to);
    slot_[to] = static_cast<std::uint8_t>(slot);
    if (pieceKind(piece) == kGeneral) general_[side] = static_cast<std::uint8_t>(to);
    return captured;
}

void Position::unmovePiece(int from, int to, int captured, int capturedSlot) {
    const int piece = board_[to];
    const int side = pieceSide(piece);
    board_[from] = static_cast<std::uint8_t>(piece);
    const int slot = slot_[to];
    list_[side][slot] = static_cast<std::uint8_t>(from);
    slot_[from] = static_cast<std::uint8_t>(slot);
    if (pieceKind(piece) == kGeneral) general_[side] = static_cast<std::uint8_t>(from);
    board_[to] = static_cast<std::uint8_t>(captured);
    if (captured == kEmpty) return;
    const int other = side ^ 1;
    const int end = listSize_[other]++;
    const int displaced = list_[other][capturedSlot];
    list_[other][end] = static_cast<std::uint8_t>(displaced);
    slot_[displaced] = static_cast<std::uint8_t>(end);
    list_[other][capturedSlot] = static_cast<std::uint8_t>(to);
    slot_[to] = static_cast<std::uint8_t>(capturedSlot);
    ++counts_[captured];
    if (pieceKind(captured) == kGeneral) general_[other] = static_cast<std::uint8_t>(to);
}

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
    if (generalInDanger(side_)) {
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
    entry.givesCheck = generalInDanger(side_);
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
    if (historyLength_ <= 1) return;
    const HistoryEntry& entry = history_[historyLength_ - 1];
    if (entry.move == kNoMove) {
        unmakeNullMove();
        return;
    }
    --historyLength_;
    side_ ^= 1;
    unmovePiece(moveFrom(entry.move), moveTo(entry.move), entry.captured, entry.capturedSlot);
    key_ = history_[historyLength_ - 1].key;
    --distance_;
}

bool Position::makeNullMove() {
    if (historyLength_ >= kMaxHistory) return false;
    const HistoryEntry& previous = history_[historyLength_ - 1];
    side_ ^= 1;
    key_ ^= gTables.sideKey;
    history_[historyLength_] =
        HistoryEntry{key_, kNoMove, kEmpty, 0, previous.nonCaptures, generalInDanger(side_)};
    ++historyLength_;
    ++distance_;
    return true;
}

void Position::unmakeNullMove() {
    if (historyLength_ <= 1) return;
    --historyLength_;
    side_ ^= 1;
    key_ = history_[historyLength_ - 1].key;
    --distance_;
}

void Position::setIrreversiblePoint() {
    const bool checked = inCheck();
    history_[0] = HistoryEntry{key_, kNoMove, kEmpty, 0, 0, checked};
    historyLength_ = 1;
    distance_ = 0;
}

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
    const int n = pieceMoves<true>(board_, square, side, captures);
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
    if (!leavesGeneralSafe(moveOf(attackerSquare, targetSquare))) return false;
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

// --- Perft ------------------------------------------------------------------------------------

std::uint64_t Position::perft(int depth) {
    if (depth <= 0) return 1;
    return perftLeaves(depth);
}

std::uint64_t Position::perftLeaves(int depth) {
    Move moves[kMaxMoves];
    const int n = generateLegalMoves(moves);
    if (depth == 1) return static_cast<std::uint64_t>(n);
    std::uint64_t leaves = 0;
    const std::uint64_t key = key_;
    for (int i = 0; i < n; ++i) {
        const int from = moveFrom(moves[i]);
        const int to = moveTo(moves[i]);
        int capturedSlot = 0;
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
