#pragma once

// Training positions for the evaluation network: what chuhe-nnue generate writes and the trainer
// (train.py) and chuhe-nnue check read.
//
// A file is a sequence of 72-byte records, little-endian, nothing before or between them:
//   byte 0     side to move (0 Red, 1 Black)
//   byte 1     number of pieces (1..32)
//   bytes 2-3  the search's score in centipawns from the side to move's view (signed)
//   byte 4     the game's result for the side to move: 0 lost, 1 drawn, 2 won
//   bytes 5-7  zero
//   bytes 8-71 32 pairs (piece, point): piece = 7 * side + kind - 1 (0..13, kinds in the order
//              Rook Horse Elephant Advisor General Cannon Soldier), point = row * 9 + column
//              (0..89, row 0 Red's back rank); unused pairs are (255, 255).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Position.h"

namespace chuhe::training {

constexpr std::size_t kRecordBytes = 72;
constexpr int kMaxPieces = 32;
constexpr std::uint8_t kUnused = 255;

struct Sample {
    int sideToMove = kRed;
    int score = 0;
    int result = 1;  // 0 lost, 1 drawn, 2 won, for the side to move
    struct Piece {
        int code;    // the engine's piece code
        int square;  // the engine's square
    };
    std::vector<Piece> pieces;
};

// The sample of `position` (its pieces and side to move) with `score` and `result`.
Sample sampleOf(const Position& position, int score, int result);

std::array<std::uint8_t, kRecordBytes> encode(const Sample& sample);
// The sample a record holds, or nothing with `error` saying what is wrong with it.
std::optional<Sample> decode(std::span<const std::uint8_t, kRecordBytes> record, std::string& error);

// A position of the sample's pieces (for tools that search or evaluate it again); false when it
// is no position the engine can take (two pieces on a point, no General for a side, ...).
bool toPosition(const Sample& sample, Position& position);

}  // namespace chuhe::training
