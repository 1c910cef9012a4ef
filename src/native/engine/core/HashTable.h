#pragma once

// The transposition table: a power-of-two array of 16-byte entries, indexed by the low bits of a
// position key. Two neighbouring entries form a bucket: the first keeps the deepest result, the
// second always takes the newest.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Position.h"

namespace chuhe {

enum class Bound : std::uint8_t { kNone = 0, kUpper = 1, kLower = 2, kExact = 3 };

struct HashEntry {
    std::uint64_t key;
    Move move;
    std::int16_t score;
    std::int8_t depth;
    Bound bound;
    std::uint16_t generation;  // the table's generation when stored; any other reads as empty
};
static_assert(sizeof(HashEntry) == 16, "hash entries are 16 bytes");

class HashTable {
  public:
    static constexpr std::size_t kDefaultBytes = std::size_t{1} << 24;

    struct FreeStorage {
        void operator()(HashEntry* entries) const;
    };
    using Storage = std::unique_ptr<HashEntry[], FreeStorage>;

    HashTable() = default;
    HashTable(const HashTable&) = delete;
    HashTable& operator=(const HashTable&) = delete;

    // Releases any earlier table, then allocates `bytes` (a power of two, at least one bucket) and
    // zero-fills it. When that much memory cannot be had it falls back to kDefaultBytes; returns
    // whether a table exists afterwards.
    bool allocate(std::size_t bytes);
    void release();
    // Empties the table. Cheap: it starts a new generation, and entries of older ones read as
    // empty; only when the generation counter wraps is the memory zero-filled.
    void clear();

    bool empty() const { return entries_ == nullptr; }
    std::size_t entryCount() const { return count_; }
    std::size_t sizeInBytes() const { return count_ * sizeof(HashEntry); }
    std::uint64_t indexMask() const { return mask_; }

    // The entry for `key`, or nullptr.
    const HashEntry* probe(std::uint64_t key) const;
    void store(std::uint64_t key, Move move, int score, int depth, Bound bound);
    // Starts loading the bucket of `key` into the cache before it is probed.
    void prefetch(std::uint64_t key) const {
        if (entries_) __builtin_prefetch(&entries_[key & mask_ & ~std::uint64_t{1}]);
    }

  private:
    bool isLive(const HashEntry& entry) const {
        return entry.generation == generation_ && entry.bound != Bound::kNone;
    }
    void zeroFill();

    Storage entries_;
    std::uint16_t generation_ = 1;  // never 0, the generation of zero-filled entries
    std::size_t count_ = 0;
    std::uint64_t mask_ = 0;
};

// Size in bytes of the table for "hashsize N": the largest power of two not above N MiB, with a
// floor of 16 MiB; N above 1024 counts as 1024.
std::size_t hashBytesForMegabytes(int megabytes);

}  // namespace chuhe
