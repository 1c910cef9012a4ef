#pragma once

// The learned evaluation: a small network over the pieces on their points, seen from each side.
//
// Input: for each side's point of view, one feature per piece on the board: whether the piece
// is the viewer's own or the other side's, its kind, and its point with the board turned so that
// the viewer sits at the bottom (a Black viewer sees the board rotated by half a turn). That is
// 2 x 7 x 90 = 1260 features, of which at most 32 are on.
//
// First layer: 1260 -> kHidden, one accumulator per point of view, kept up to date as moves are
// made (a move turns off the mover's old feature and, for a capture, the captured one, and turns
// on the new one, for both viewers). Output: both accumulators, the side to move's first, through
// a squared clipped ReLU into one sum: the score in centipawns from the side to move's view.
//
// Weights are integers: the first layer's scaled by kQa, the output's by kQb. The network file
// (docs/engine.md, "The network file") is checked whole before it is used.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "Position.h"

namespace chuhe {

class Network {
  public:
    static constexpr int kFeatures = 2 * 7 * 90;
    static constexpr int kHidden = 256;
    static constexpr int kQa = 255;
    static constexpr int kQb = 64;
    static constexpr int kScale = 400;
    // The largest output weight the integer kernels can take without overflowing 16 bits.
    static constexpr int kMaxOutputWeight = 127;
    // The size of a network file: an 8-byte magic, five 32-bit shape and scale fields, the
    // weights and biases little-endian, and a 64-bit checksum.
    static constexpr std::size_t kFileBytes =
        8 + 5 * 4 + (std::size_t{kFeatures} * kHidden + kHidden + std::size_t{2} * kHidden) * 2 + 4 + 8;

    struct Accumulator {
        alignas(64) std::int16_t values[2][kHidden];
    };

    // The network of a file's bytes, or null with `error` saying what is wrong with them.
    static std::unique_ptr<Network> fromBytes(std::span<const unsigned char> bytes, std::string& error);
    // The bytes of a network file holding this network (what fromBytes reads).
    std::string toBytes() const;

    // The feature of `piece` on `square` seen by `viewer`.
    static int featureIndex(int viewer, int piece, int square) {
        const int own = pieceSide(piece) == viewer ? 0 : 7;
        int row = squareRow(square);
        int column = squareColumn(square);
        if (viewer == kBlack) {
            row = 9 - row;
            column = 8 - column;
        }
        return (own + pieceKind(piece) - 1) * 90 + row * 9 + column;
    }

    // Both accumulators from nothing.
    void refresh(const Position& position, Accumulator& out) const;
    // `out` is `in` after `piece` moved from `from` to `to`, taking `captured` (kEmpty for none).
    void update(const Accumulator& in, Accumulator& out, int piece, int from, int to, int captured) const;
    // Centipawns from `sideToMove`'s point of view.
    int evaluate(const Accumulator& accumulator, int sideToMove) const;

    // Weights, for the tools and tests that build a network in memory.
    std::int16_t featureWeights[kFeatures][kHidden] = {};
    std::int16_t hiddenBias[kHidden] = {};
    std::int16_t outputWeights[2 * kHidden] = {};
    std::int32_t outputBias = 0;

    // Which kernels evaluate: "avx2", "sse2" or "portable" (chosen once, by the processor), or in
    // a page built with WebAssembly SIMD, "simd128".
    static const char* kernelName();
    // Tests compare the kernels with each other.
    static void forcePortableKernels(bool on);
};

// The network built into the engine, or null when this build carries none.
const Network* embeddedNetwork();

}  // namespace chuhe
