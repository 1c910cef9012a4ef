#pragma once

// Chuhe's board: position, move generation, hashing keys, perft and the repetition rulings.
//
// Squares are indices into a 16 x 16 mailbox so that every step of every piece from a point
// of the board lands inside the array; the nine columns and ten rows of the board sit at
// files 3..11 and ranks 3..12, everything around them reads as `kOffBoard`.
// Row 0 is Red's back rank, column 0 is the letter a. Each row and file also keeps a bit set of
// its occupied points, which the line views of BoardTables.h read.

#include <cstdint>
#include <string>
#include <string_view>

namespace chuhe {

// --- Sides and pieces -----------------------------------------------------------------------

constexpr int kRed = 0;
constexpr int kBlack = 1;

// Piece kinds, in the order of the piece letters r n b a k c p.
constexpr int kRook = 1;
constexpr int kHorse = 2;
constexpr int kElephant = 3;
constexpr int kAdvisor = 4;
constexpr int kGeneral = 5;
constexpr int kCannon = 6;
constexpr int kSoldier = 7;

// Piece codes on the board: the kind in the low three bits, plus 8 for Red or 16 for Black.
// So Red pieces are 9..15 (Rook 9 ... Soldier 15), Black pieces 17..23 (Rook 17 ... Soldier 23).
constexpr int kEmpty = 0;
constexpr int kRedBit = 8;
constexpr int kBlackBit = 16;
constexpr int kOffBoard = 32;
constexpr int kPieceCodes = 24;  // size of an array indexed by piece code

constexpr int sideBit(int side) {
    return 8 << side;
}
constexpr int pieceCode(int side, int kind) {
    return sideBit(side) | kind;
}
constexpr int pieceKind(int piece) {
    return piece & 7;
}
// Only meaningful for a piece code (not for kEmpty or kOffBoard).
constexpr int pieceSide(int piece) {
    return piece >> 4;
}
constexpr bool isPiece(int piece) {
    return (piece & (kRedBit | kBlackBit)) != 0;
}

// --- Squares ----------------------------------------------------------------------------------

constexpr int kSquares = 256;
constexpr int squareAt(int column, int row) {
    return ((row + 3) << 4) + column + 3;
}
constexpr int squareColumn(int square) {
    return (square & 15) - 3;
}
constexpr int squareRow(int square) {
    return (square >> 4) - 3;
}
constexpr bool isOnBoard(int square) {
    return square >= 0 && square < kSquares && squareColumn(square) >= 0 && squareColumn(square) <= 8 &&
           squareRow(square) >= 0 && squareRow(square) <= 9;
}

// --- Moves ------------------------------------------------------------------------------------

// A move is its source square in the low byte and its target square in the high byte.
// No real move has source 0, so 0 is "no move".
using Move = std::uint16_t;
constexpr Move kNoMove = 0;
constexpr Move moveOf(int from, int to) {
    return static_cast<Move>(from | (to << 8));
}
constexpr int moveFrom(Move move) {
    return move & 255;
}
constexpr int moveTo(Move move) {
    return move >> 8;
}

// Enough for any position a FEN can describe: at most 16 pieces a side, at most 17 targets each.
constexpr int kMaxMoves = 272;

// Four characters, a letter a-i then a digit 0-9, twice; anything else gives kNoMove.
Move decodeMove(std::string_view text);
// Writes the four characters and a terminating NUL into `out` (kNoMove gives "0000").
void writeMoveText(Move move, char out[5]);
std::string moveText(Move move);

// Builds the step tables and hashing keys; the same on every run; cheap to call again.
void initialise();

constexpr std::string_view kStartFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

// Repetition verdicts.
constexpr int kRepNone = 0;
constexpr int kRepDraw = 1;
constexpr int kRepSideToMoveOffends = 3;
constexpr int kRepOpponentOffends = 5;

class Position {
  public:
    static constexpr int kMaxHistory = 1024;
    static constexpr int kMaxPiecesPerSide = 16;
    static constexpr int kNonCaptureLimit = 100;

    // An empty board, Red to move.
    Position();

    // Reads the placement field and the side letter ('b' is Black, anything else or nothing is
    // Red; further fields are ignored; E and H are read as B and N). Short or missing ranks leave
    // their points empty. Returns false when the text was malformed (an unknown character, a rank
    // or a board overflowing, more than 16 pieces or a second General for a side); the board then
    // holds what could be read. Empty history, distance 0.
    bool setFen(std::string_view fen);
    std::string fen() const;

    int sideToMove() const { return side_; }
    int pieceAt(int square) const { return board_[square & 255]; }
    // 0 when the side has no General.
    int generalSquare(int side) const { return general_[side]; }
    std::uint64_t key() const { return key_; }
    // The key the position would have after the pseudo-legal move `move`.
    std::uint64_t keyAfter(Move move) const;

    // Material, cheap to read: the number of pieces of a piece code, and each side's piece squares.
    int pieceCount(int piece) const { return piece >= 0 && piece < kPieceCodes ? counts_[piece] : 0; }
    int pieceListSize(int side) const { return listSize_[side]; }
    const std::uint8_t* pieceList(int side) const { return list_[side]; }
    // The slots of pieceList(side) that hold pieces of `kind`, one bit each.
    unsigned kindSlots(int side, int kind) const { return kindSlots_[side][kind & 7]; }

    // Which points of the square's row (bit = column) and of its file (bit = row) hold pieces.
    unsigned rowOccupancy(int square) const { return rowBits_[(square >> 4) & 15]; }
    unsigned fileOccupancy(int square) const { return fileBits_[square & 15]; }

    // Move generation into a caller's array of at least kMaxMoves entries; returns the count.
    int generateMoves(Move* moves) const;       // pseudo-legal: movement rules only
    int generateCaptures(Move* moves) const;    // pseudo-legal captures only
    int generateLegalMoves(Move* moves) const;  // those that do not leave the own General attacked

    // True when the move is a move of a piece of the side to move that follows its movement rules
    // (the own General may be left attacked).
    bool isPseudoLegal(Move move) const;
    // isPseudoLegal and the own General is not attacked afterwards (facing Generals included).
    bool isLegal(Move move) const;

    // Makes a pseudo-legal move. Returns false and leaves the position unchanged when the mover's
    // General would be attacked afterwards or the history already holds kMaxHistory entries.
    bool makeMove(Move move);
    void unmakeMove();
    // A pass, for null-move pruning; repetitions are never looked for across it.
    // Returns false (nothing done) when the history is full.
    bool makeNullMove();
    void unmakeNullMove();

    // The side to move's General is attacked (including by the other General on an open file).
    bool inCheck() const { return history_[historyLength_ - 1].givesCheck; }
    // A piece of `bySide` could move to `square` by its movement rules (a General only within its
    // palace; the Generals' facing rule is part of inCheck, not of this).
    bool isAttacked(int square, int bySide) const;

    // Facts of the last move made (all false / zero at an irreversible point).
    Move lastMove() const { return history_[historyLength_ - 1].move; }
    int lastCaptured() const { return history_[historyLength_ - 1].captured; }
    bool lastMoveCaptured() const { return lastCaptured() != kEmpty; }
    bool lastMoveGivesCheck() const { return inCheck(); }
    // Consecutive half-moves without capture; a half-move that gives check or answers a check is
    // not counted; stops at kNonCaptureLimit.
    int nonCaptureCount() const { return history_[historyLength_ - 1].nonCaptures; }

    bool hasNoLegalMove() const;
    // Neither side has a Horse, Rook, Cannon or Soldier.
    bool isMaterialDraw() const;

    // Starts the history afresh at the current position (length 1, the in-check state kept),
    // distance 0, non-capture count 0.
    void setIrreversiblePoint();
    int historyLength() const { return historyLength_; }
    int distance() const { return distance_; }
    void resetDistance() { distance_ = 0; }

    // kRepNone unless the current position occurred `recurrence` times before with the same side
    // to move since the last capture, null move or irreversible point; otherwise kRepDraw,
    // kRepSideToMoveOffends or kRepOpponentOffends by the perpetual check and chase rules of
    // docs/rules-repetition.md. Leaves the position as it found it.
    int repetitionVerdict(int recurrence = 3);

    // Leaf count of the legal-move tree; the history is not touched.
    std::uint64_t perft(int depth);

  private:
    struct HistoryEntry {
        std::uint64_t key;          // of the position after the move
        Move move;                  // kNoMove for a null move and for the irreversible point
        std::uint8_t captured;      // piece code or kEmpty
        std::uint8_t capturedSlot;  // the captured piece's index in its side's piece list
        std::uint8_t nonCaptures;
        bool givesCheck;  // the side to move after the move is in check
        // The side not to move after the move has its General unattacked: always after a legal
        // move, and what lets the gives-check test skip most moves.
        bool moverSafe;
    };

    void clearBoard();
    // A piece appears on or leaves `square` (a point of the board): keeps the line bits in step.
    void flipOccupancy(int square) const {
        const unsigned column = static_cast<unsigned>(squareColumn(square)) & 15u;
        const unsigned row = static_cast<unsigned>(squareRow(square)) & 15u;
        rowBits_[(square >> 4) & 15] ^= static_cast<std::uint16_t>(1u << column);
        fileBits_[square & 15] ^= static_cast<std::uint16_t>(1u << row);
    }
    int pieceCaptures(int from, int side, Move* out) const;
    template <bool kCapturesOnly>
    int movesOfPiece(int from, int side, Move* out) const;
    // The moves (or captures) of every piece of the side to move.
    template <bool kCapturesOnly>
    int movesOfSide(Move* moves) const;
    void moveKindSlot(int side, int kind, int fromSlot, int toSlot) {
        kindSlots_[side][kind] =
            static_cast<std::uint16_t>((kindSlots_[side][kind] & ~(1u << fromSlot)) | (1u << toSlot));
    }
    void addPiece(int square, int piece);
    // Board, piece lists and key only; returns the captured piece code.
    int movePiece(int from, int to, int& capturedSlot);
    void unmovePiece(int from, int to, int captured, int capturedSlot);
    bool generalInDanger(int side) const;
    bool generalsFace() const;
    // Whether the mover's General is safe after `move`; `wasInCheck` false (it was not attacked
    // before) lets the test look only at what the move changed, true runs the full test.
    bool leavesGeneralSafe(Move move, bool wasInCheck) const;
    bool lineAttack(int general, int towards, int bySide) const;
    bool horseThroughLeg(int general, int leg, int bySide) const;
    bool generalAttackedAfter(int side, int from, int to, bool wasInCheck) const;
    bool moverGeneralAttacked(int from, int to) const {
        return generalAttackedAfter(side_, from, to, inCheck());
    }
    bool moveGivesCheck(int from, int to, bool opponentWasSafe) const;
    int countRepetitions(int recurrence, int& firstIndex) const;
    bool sideChecksThroughout(int firstIndex, int mover) const;
    void judgeChases(int firstIndex, bool chases[2]);
    unsigned chasedTargets(int chaser);
    void threatsBy(int side, unsigned threats[kMaxPiecesPerSide]);
    unsigned threatsOf(int square);
    bool canWin(int attackerSquare, int targetSquare);
    bool canRecapture(int attackerSquare, int targetSquare);
    std::uint64_t perftLeaves(int depth);

    // Mutable because the legality tests place a piece for a moment and put it back.
    mutable std::uint8_t board_[kSquares];
    std::uint8_t slot_[kSquares];  // index in its side's piece list of the piece on a square
    // Occupied points of each row (by rank index) and each file (by file index) of the mailbox.
    mutable std::uint16_t rowBits_[16];
    mutable std::uint16_t fileBits_[16];
    std::uint8_t list_[2][kMaxPiecesPerSide];
    std::uint8_t listSize_[2];
    std::uint16_t kindSlots_[2][8];
    mutable std::uint8_t general_[2];
    std::uint8_t counts_[kPieceCodes];
    int side_;
    int distance_;
    int historyLength_;
    std::uint64_t key_;
    HistoryEntry history_[kMaxHistory];
};

}  // namespace chuhe
