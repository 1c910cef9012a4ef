#include "Evaluate.h"

#include <algorithm>
#include <bit>

#include "BoardTables.h"

namespace chuhe {

namespace {

// Placement values seen from the owner's side: the first line is the far (enemy) back rank, the
// last line the owner's own back rank, columns a to i. Fitted to the results of our own quick
// self-play games by tools/tuner (chuhe-tuner), material included: where a kind's values are all
// negative (Advisors, Elephants) the games found the piece worth less than its material value.
using Placement = std::int16_t[10][9];

constexpr Placement kSoldierPlacement = {
    {-2, 0, 3, -3, -1, -3, 3, 0, -2},     {25, 58, 53, 77, 122, 77, 53, 58, 25},
    {19, 33, 57, 79, 84, 79, 57, 33, 19}, {9, 33, 47, 52, 50, 52, 47, 33, 9},
    {27, 32, 31, 28, 31, 28, 31, 32, 27}, {12, 0, 35, 0, 26, 0, 35, 0, 12},
    {23, 0, -4, 0, 47, 0, -4, 0, 23},     {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},          {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

constexpr Placement kHorsePlacement = {
    {3, 5, 13, 14, 6, 14, 13, 5, 3},       {-1, 5, 24, 17, 9, 17, 24, 5, -1},
    {8, 9, 3, 16, 18, 16, 3, 9, 8},        {2, 21, 9, 17, 12, 17, 9, 21, 2},
    {-1, 13, 27, 21, 17, 21, 27, 13, -1},  {4, -1, 13, 10, 11, 10, 13, -1, 4},
    {-4, -2, 4, 5, 12, 5, 4, -2, -4},      {-22, 1, -14, 9, 5, 9, -14, 1, -22},
    {-21, 0, -1, -4, -48, -4, -1, 0, -21}, {-4, -27, -7, -7, 1, -7, -7, -27, -4},
};

constexpr Placement kRookPlacement = {
    {13, 20, 24, 20, 28, 20, 24, 20, 13}, {14, 24, 30, 29, 38, 29, 30, 24, 14},
    {11, 21, 19, 45, 33, 45, 19, 21, 11}, {16, 26, 34, 31, 28, 31, 34, 26, 16},
    {9, 19, 12, 31, 33, 31, 12, 19, 9},   {7, 18, 33, 23, 29, 23, 33, 18, 7},
    {9, 16, 16, 39, 23, 39, 16, 16, 9},   {5, 6, 3, 11, 8, 11, 3, 6, 5},
    {-5, 6, -5, 9, 3, 9, -5, 6, -5},      {-31, 17, -11, 9, 0, 9, -11, 17, -31},
};

constexpr Placement kCannonPlacement = {
    {13, 11, -2, -8, -15, -8, -2, 11, 13}, {-5, 0, 1, 0, -16, 0, 1, 0, -5},
    {3, -1, 2, -2, -15, -2, 2, -1, 3},     {0, -15, -15, 7, 4, 7, -15, -15, 0},
    {2, -7, -3, -6, 10, -6, -3, -7, 2},    {4, -8, 20, 0, 26, 0, 20, -8, 4},
    {-2, 5, 3, 3, 6, 3, 3, 5, -2},         {15, 8, 17, 15, 21, 15, 17, 8, 15},
    {-4, 4, 17, 11, 18, 11, 17, 4, -4},    {-3, -2, 7, 6, 9, 6, 7, -2, -3},
};

constexpr Placement kAdvisorPlacement = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, -68, 0, -68, 0, 0, 0}, {0, 0, 0, 0, -53, 0, 0, 0, 0},
    {0, 0, 0, -65, 0, -65, 0, 0, 0},
};

constexpr Placement kElephantPlacement = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0, 0, 0},       {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0, 0, 0},       {0, 0, -67, 0, 0, 0, -67, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},     {-77, 0, 0, 0, -42, 0, 0, 0, -77}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, -60, 0, 0, 0, -60, 0, 0},
};

constexpr Placement kGeneralPlacement = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},  {0, 0, 0, 0, 0, 0, 0, 0, 0},       {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},  {0, 0, 0, 0, 0, 0, 0, 0, 0},       {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},  {0, 0, 0, -23, -27, -23, 0, 0, 0}, {0, 0, 0, -11, -1, -11, 0, 0, 0},
    {0, 0, 0, 5, 13, 5, 0, 0, 0},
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

// The placement value of `piece` on `square`, before the stage of the game shifts it.
int placementValue(int piece, int square) {
    return (*placementOf(pieceKind(piece)))[9 - ownRow(pieceSide(piece), square)][squareColumn(square)];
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

int Evaluator::baseValue(int piece, int square) {
    return materialOf(piece, square) + placementValue(piece, square);
}

int Evaluator::materialValue(int piece, int square) {
    return materialOf(piece, square);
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
            for (int sq = 0; sq < kSquares; ++sq) {
                if (!isOnBoard(sq)) continue;
                const int value = materialOf(piece, sq);
                int bonus = placementValue(piece, sq);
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
