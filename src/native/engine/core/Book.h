#pragma once

// The opening book: a file of (position key, move, weight) records sorted by key, looked up by a
// binary search in the file itself. The format is described in docs/book-format.md.

#include <cstdint>
#include <string>
#include <vector>

#include "Position.h"

namespace chuhe {

struct BookMove {
    Move move;
    int weight;
};

struct BookRecord {
    std::uint64_t key;
    Move move;
    std::uint16_t weight;
};

class Book {
  public:
    static constexpr char kMagic[8] = {'C', 'H', 'U', 'H', 'E', 'B', 'K', '1'};
    static constexpr int kHeaderBytes = 16;
    static constexpr int kRecordBytes = 12;
    static constexpr int kMaxMovesPerPosition = 64;

    // The key a position is filed under: FNV-1a (64 bits) over its FEN text (placement, a blank,
    // w or b), independent of the search's own hashing keys.
    static std::uint64_t keyOf(const Position& position);
    static Position mirrored(const Position& position);
    static Move mirrorMove(Move move);

    // The moves filed for `position` (or for its mirror image, mirrored back), each a legal
    // move of the position with a weight above 0. Empty when the file cannot be read.
    static std::vector<BookMove> lookup(const std::string& path, const Position& position);

    // Writes `records` (sorted here) as a book file; false when the file cannot be written.
    static bool write(const std::string& path, std::vector<BookRecord> records);
};

}  // namespace chuhe
