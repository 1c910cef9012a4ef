#include "Evaluate.h"

#include <algorithm>
#include <bit>

#include "BoardTables.h"

namespace chuhe {

namespace {

// Placement values seen from the owner's side: the first line is the far (enemy) back rank, the
// last line the owner's own back rank, columns a to i.
using Placement = std::int8_t[10][9];

constexpr Placement kSoldierPlacement = {
    {0, 3, 6, 9, 12, 9, 6, 3, 0},           // a soldier on the last rank can only step sideways
    {18, 36, 56, 80, 120, 80, 56, 36, 18},  // one step from the General's rank
    {14, 26, 42, 60, 80, 60, 42, 26, 14},  {10, 20, 30, 34, 40, 34, 30, 20, 10},
    {6, 12, 18, 18, 20, 18, 18, 12, 6},  // just across the river
    {2, 0, 8, 0, 8, 0, 8, 0, 2},           {0, 0, -2, 0, 4, 0, -2, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},           {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

constexpr Placement kHorsePlacement = {
    {4, 8, 10, 12, 6, 12, 10, 8, 4},
    {2, 10, 14, 20, 12, 20, 14, 10, 2},  // the horse beside the palace threatens the General
    {4, 12, 18, 16, 14, 16, 18, 12, 4},
    {6, 16, 16, 20, 18, 20, 16, 16, 6},
    {4, 12, 16, 15, 16, 15, 16, 12, 4},
    {2, 8, 12, 14, 12, 14, 12, 8, 2},
    {2, 6, 8, 8, 6, 8, 8, 6, 2},
    {4, 2, 10, 8, 10, 8, 10, 2, 4},
    {-4, 2, 4, 4, -10, 4, 4, 2, -4},
    {0, -4, 2, 0, 2, 0, 2, -4, 0},
};

constexpr Placement kRookPlacement = {
    {14, 14, 12, 18, 16, 18, 12, 14, 14}, {16, 20, 18, 24, 26, 24, 18, 20, 16},
    {12, 18, 16, 22, 22, 22, 16, 18, 12}, {12, 12, 12, 18, 18, 18, 12, 12, 12},
    {12, 18, 16, 22, 22, 22, 16, 18, 12}, {12, 14, 12, 18, 18, 18, 12, 14, 12},
    {12, 16, 14, 20, 20, 20, 14, 16, 12}, {4, 8, 6, 14, 12, 14, 6, 8, 4},
    {6, 8, 6, 14, 12, 14, 6, 8, 6},       {-6, 5, -2, 12, 0, 12, -2, 5, -6},
};

constexpr Placement kCannonPlacement = {
    {6, 4, 0, -10, -12, -10, 0, 4, 6}, {2, 2, 0, -4, -14, -4, 0, 2, 2}, {2, 2, 0, -10, -8, -10, 0, 2, 2},
    {0, 0, -2, 4, 10, 4, -2, 0, 0},    {0, 0, 0, 2, 8, 2, 0, 0, 0},     {-2, 0, 4, 2, 6, 2, 4, 0, -2},
    {0, 0, 0, 2, 4, 2, 0, 0, 0},       {4, 0, 8, 6, 10, 6, 8, 0, 4},    {0, 2, 4, 6, 6, 6, 4, 2, 0},
    {0, 0, 2, 6, 6, 6, 2, 0, 0},
};

constexpr Placement kAdvisorPlacement = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, -2, 0, -2, 0, 0, 0}, {0, 0, 0, 0, 4, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

constexpr Placement kElephantPlacement = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},   {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},   {0, 0, -2, 0, 0, 0, -2, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {-2, 0, 0, 0, 4, 0, 0, 0, -2}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

constexpr Placement kGeneralPlacement = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},       {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},       {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, -16, -18, -16, 0, 0, 0}, {0, 0, 0, -8, -8, -8, 0, 0, 0},
    {0, 0, 0, 1, 5, 1, 0, 0, 0},
};

const Placement* placementOf(int kind) {
    switch (kind) {
        case kRook:
            return &kRookPlacement;
        case kHorse:
            return &kHorsePlacement;
        case kElephant:
            return &kElephantPlacement;
        case kAdvisor:
            return &kAdvisorPlacement;
        case kGeneral:
            return &kGeneralPlacement;
        case kCannon:
            return &kCannonPlacement;
        case kSoldier:
            return &kSoldierPlacement;
        default:
            return nullptr;
    }
}

int ownRow(int side, int square) {
    return side == kRed ? squareRow(square) : 9 - squareRow(square);
}

bool crossedRiver(int side, int square) {
    return ownRow(side, square) >= 5;
}

int materialOf(int piece, int square) {
    const int kind = pieceKind(piece);
    int value = Evaluator::pieceValue(kind);
    if (kind == kSoldier && crossedRiver(pieceSide(piece), square)) value += Evaluator::kCrossedSoldierBonus;
    return value;
}

// Attacking material (Rooks, Horses, Cannons, crossed Soldiers) a side still has, 0..~20.
int attackWeight(const Position& position, int side) {
    return 4 * position.pieceCount(pieceCode(side, kRook)) +
           2 * position.pieceCount(pieceCode(side, kHorse)) +
           2 * position.pieceCount(pieceCode(side, kCannon)) +
           position.pieceCount(pieceCode(side, kSoldier)) / 2;
}

using board::fileTarget;
using board::kHorseJumps;
using board::LineView;
using board::rowTarget;

// Empty points a Rook reaches along its lines, plus the enemy pieces it could take.
int rookMobility(const Position& position, int square, int side) {
    const LineView& file = board::fileView(position, square);
    const LineView& row = board::rowView(position, square);
    int count = file.empties + row.empties;
    const int enemy = sideBit(side ^ 1);
    for (int direction = 0; direction < 2; ++direction) {
        if (file.first[direction] != 0)
            count += (position.pieceAt(fileTarget(square, direction, file.first[direction])) & enemy) != 0;
        if (row.first[direction] != 0)
            count += (position.pieceAt(rowTarget(square, direction, row.first[direction])) & enemy) != 0;
    }
    return count;
}

// Jumps with a free leg onto an empty point or an enemy piece; counted without branches, which
// the varied boards of a search would mispredict.
int horseMobility(const Position& position, int square, int side) {
    const int blocked = sideBit(side) | kOffBoard;
    int count = 0;
    for (const board::Jump& jump : kHorseJumps)
        count += static_cast<int>(position.pieceAt(square + jump.leg) == kEmpty) &
                 static_cast<int>((position.pieceAt(square + jump.delta) & blocked) == 0);
    return count;
}

// Pieces between a cannon and the enemy General on the same file: 0 is a hollow cannon (it pins
// everything that steps in between), 1 is a direct threat, 2 stands for two or more.
int cannonScreens(const Position& position, int square, int enemyGeneral) {
    if (enemyGeneral == 0 || squareColumn(square) != squareColumn(enemyGeneral)) return -1;
    const int direction = enemyGeneral > square ? 1 : 0;
    const LineView& file = board::fileView(position, square);
    if (file.first[direction] != 0 && fileTarget(square, direction, file.first[direction]) == enemyGeneral)
        return 0;
    if (file.second[direction] != 0 && fileTarget(square, direction, file.second[direction]) == enemyGeneral)
        return 1;
    return 2;
}

std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr int kTempo = 6;

}  // namespace

Evaluator::Evaluator() {
    for (int piece = 0; piece < 32; ++piece)
        for (int sq = 0; sq < kSquares; ++sq)
            table_[piece][sq] = material_[piece][sq] = 0;
    Position empty;
    prepare(empty);
}

int Evaluator::pieceValue(int kind) {
    static constexpr int kValues[8] = {0, kRookValue,   kHorseValue,  kElephantValue, kAdvisorValue,
                                       0, kCannonValue, kSoldierValue};
    return kValues[kind & 7];
}

void Evaluator::prepare(const Position& position) {
    // Horses gain and Cannons lose as the board empties (fewer screens, more room to jump).
    int pieces = 0;
    for (int side : {kRed, kBlack})
        pieces += position.pieceListSize(side);
    const int stage = std::clamp(32 - pieces, 0, 24);
    for (int side : {kRed, kBlack}) {
        for (int kind = kRook; kind <= kSoldier; ++kind) {
            const int piece = pieceCode(side, kind);
            const Placement& placement = *placementOf(kind);
            for (int sq = 0; sq < kSquares; ++sq) {
                if (!isOnBoard(sq)) continue;
                const int value = materialOf(piece, sq);
                int bonus = placement[9 - ownRow(side, sq)][squareColumn(sq)];
                if (kind == kHorse) bonus += stage;
                if (kind == kCannon) bonus -= stage;
                if (kind == kSoldier && crossedRiver(side, sq)) bonus += stage;
                material_[piece][sq] = static_cast<std::int16_t>(value);
                table_[piece][sq] = static_cast<std::int16_t>(value + bonus);
            }
        }
    }
}

int Evaluator::materialBalance(const Position& position) {
    int score = 0;
    for (int side : {kRed, kBlack}) {
        const std::uint8_t* list = position.pieceList(side);
        int sum = 0;
        for (int i = 0; i < position.pieceListSize(side); ++i)
            sum += materialOf(position.pieceAt(list[i]), list[i]);
        score += side == kRed ? sum : -sum;
    }
    return score;
}

int Evaluator::positional(const Position& position) const {
    int score[2] = {0, 0};
    for (int side : {kRed, kBlack}) {
        const int enemyGeneral = position.generalSquare(side ^ 1);
        const std::uint8_t* list = position.pieceList(side);
        int sum = 0;
        // Slot by slot through each kind: no branch on the kind of every piece.
        for (unsigned slots = position.kindSlots(side, kRook); slots != 0; slots &= slots - 1)
            sum += 3 * rookMobility(position, list[std::countr_zero(slots)], side) - 12;
        for (unsigned slots = position.kindSlots(side, kHorse); slots != 0; slots &= slots - 1)
            sum += 6 * horseMobility(position, list[std::countr_zero(slots)], side) - 16;
        for (unsigned slots = position.kindSlots(side, kCannon); slots != 0; slots &= slots - 1) {
            const int screens = cannonScreens(position, list[std::countr_zero(slots)], enemyGeneral);
            if (screens == 0) sum += 60;
            if (screens == 1) sum += 20;
        }
        score[side] = sum;
    }
    // A palace short of Advisors and Elephants matters in proportion to what can attack it.
    for (int side : {kRed, kBlack}) {
        const int advisors = position.pieceCount(pieceCode(side, kAdvisor));
        const int elephants = position.pieceCount(pieceCode(side, kElephant));
        const int danger = attackWeight(position, side ^ 1);
        score[side] -= ((2 - advisors) * 3 + (2 - elephants) * 2) * danger;
    }
    return score[kRed] - score[kBlack];
}

int Evaluator::noise(std::uint64_t key) const {
    if (noiseMask_ == 0) return 0;
    const std::uint64_t h = mix(key ^ noiseSalt_);
    return static_cast<int>(h & static_cast<unsigned>(noiseMask_)) -
           static_cast<int>((h >> 32) & static_cast<unsigned>(noiseMask_));
}

int Evaluator::tableSum(const Position& position) const {
    const auto& table = knowledge_ ? table_ : material_;
    int redScore = 0;
    for (int side : {kRed, kBlack}) {
        const std::uint8_t* list = position.pieceList(side);
        int sum = 0;
        for (int i = 0; i < position.pieceListSize(side); ++i)
            sum += table[position.pieceAt(list[i])][list[i]];
        redScore += side == kRed ? sum : -sum;
    }
    return redScore;
}

int Evaluator::fromSideToMove(const Position& position, int redScore) const {
    const int score = position.sideToMove() == kRed ? redScore : -redScore;
    return score + kTempo + noise(position.key());
}

int Evaluator::quickEvaluate(const Position& position, int tableSum) const {
    return fromSideToMove(position, tableSum);
}

int Evaluator::evaluate(const Position& position, int tableSum) const {
    return fromSideToMove(position, knowledge_ ? tableSum + positional(position) : tableSum);
}

int Evaluator::evaluate(const Position& position) const {
    return evaluate(position, tableSum(position));
}

}  // namespace chuhe
