#pragma once

// The static evaluation: material and piece-square values, with positional knowledge (mobility,
// the hollow cannon, defenders against attackers) when switched on. Scores are in centipawns
// from the side to move's point of view.

#include <cstdint>

#include "Position.h"

namespace chuhe {

class Evaluator {
  public:
    static constexpr int kRookValue = 600;
    static constexpr int kHorseValue = 270;
    static constexpr int kCannonValue = 285;
    static constexpr int kAdvisorValue = 120;
    static constexpr int kElephantValue = 120;
    static constexpr int kSoldierValue = 30;
    static constexpr int kCrossedSoldierBonus = 30;

    Evaluator();

    // Rebuilds the piece-square tables for the stage of the game `position` is in (how much
    // attacking material is left); cheap enough to run before every search.
    void prepare(const Position& position);

    void setKnowledge(bool on) { knowledge_ = on; }
    // Noise of up to `mask` either way, the same for a position all through one search.
    void setNoise(int mask, std::uint64_t salt) {
        noiseMask_ = mask;
        noiseSalt_ = salt;
    }

    int evaluate(const Position& position) const;
    // The noise this search adds to the evaluation of `position` (0 without noise).
    int noiseOf(const Position& position) const { return noise(position.key()); }

    // The same in parts, for a search that keeps the table sum up to date move by move:
    // `tableSum` is the material and placement sum from Red's point of view.
    int tableSum(const Position& position) const;
    // The change of the table sum when `piece` moves from `from` to `to`, taking `captured`.
    int moveDelta(int piece, int from, int to, int captured) const {
        const auto& table = knowledge_ ? table_ : material_;
        const int delta = table[piece][to] - table[piece][from] + table[captured & 31][to];
        return pieceSide(piece) == kRed ? delta : -delta;
    }
    int evaluate(const Position& position, int tableSum) const;
    // The table sum alone with tempo and noise; the positional terms beyond the tables seldom
    // move the full evaluation further than kLazyMargin from it.
    int quickEvaluate(const Position& position, int tableSum) const;
    static constexpr int kLazyMargin = 160;

    // Material only, from Red's point of view (for tests and tools).
    static int materialBalance(const Position& position);
    // Value of a piece kind, for move ordering and pruning.
    static int pieceValue(int kind);
    // Material and placement of `piece` on `square` before the stage of the game shifts it (what
    // a tuner starts from).
    static int baseValue(int piece, int square);
    // The material part of it.
    static int materialValue(int piece, int square);

  private:
    int positional(const Position& position) const;
    int fromSideToMove(const Position& position, int redScore) const;
    int noise(std::uint64_t key) const;

    bool knowledge_ = false;
    int noiseMask_ = 0;
    std::uint64_t noiseSalt_ = 0;
    // Indexed by piece code, or by 0 (empty), whose rows are all zeros.
    std::int16_t table_[32][kSquares];     // material and placement
    std::int16_t material_[32][kSquares];  // material alone
};

}  // namespace chuhe
