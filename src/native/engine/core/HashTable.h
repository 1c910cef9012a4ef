#pragma once

// The transposition table: a power-of-two array of 16-byte slots, indexed by the low bits of a
// position key. Two neighbouring slots form a bucket: the first keeps the deepest result of the
// current search, the second always takes the newest.
//
// Several search threads may share one table. A slot is two 64-bit words written and read
// without locks: the entry's data, and the key exclusive-or'd with that data. A slot torn by
// two threads writing at once no longer matches its key and reads as empty.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "Position.h"

namespace chuhe {

enum class Bound : std::uint8_t { kNone = 0, kUpper = 1, kLower = 2, kExact = 3 };

struct HashEntry {
    std::uint64_t key;
    Move move;
    std::int16_t score;
    std::int8_t depth;
    Bound bound;
};

class HashTable {
  public:
    static constexpr std::size_t kDefaultBytes = std::size_t{1} << 24;

    struct Slot {
        std::atomic<std::uint64_t> check;  // key ^ data
        std::atomic<std::uint64_t> data;
    };
    static_assert(sizeof(Slot) == 16, "hash slots are 16 bytes");

    struct FreeStorage {
        void operator()(Slot* slots) const;
    };
    using Storage = std::unique_ptr<Slot[], FreeStorage>;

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
    // A new search begins: the entries stay readable, but those of earlier searches give way
    // first when their bucket is full.
    void newSearch() { age_ = (age_ + 1) & kAgeMask; }

    bool empty() const { return slots_ == nullptr; }
    std::size_t entryCount() const { return count_; }
    std::size_t sizeInBytes() const { return count_ * sizeof(Slot); }
    std::uint64_t indexMask() const { return mask_; }

    // The entry for `key`, if the table holds one.
    std::optional<HashEntry> probe(std::uint64_t key) const;
    void store(std::uint64_t key, Move move, int score, int depth, Bound bound);
    // Starts loading the bucket of `key` into the cache before it is probed.
    void prefetch(std::uint64_t key) const {
        if (slots_) __builtin_prefetch(&slots_[key & mask_ & ~std::uint64_t{1}]);
    }

    // The raw slots, for tests that tear one on purpose.
    Slot* slotsForTesting() { return slots_.get(); }

  private:
    static constexpr unsigned kAgeMask = 63;

    // What one slot holds, unpacked.
    struct Content {
        Move move;
        std::int16_t score;
        std::int8_t depth;
        Bound bound;
        std::uint8_t age;
        std::uint16_t generation;
    };
    static std::uint64_t pack(const Content& content);
    static Content unpack(std::uint64_t data);
    // The slot's content when it holds `key` in this generation.
    std::optional<Content> read(const Slot& slot, std::uint64_t key) const;
    void write(Slot& slot, std::uint64_t key, const Content& content);
    void zeroFill();

    Storage slots_;
    std::uint16_t generation_ = 1;  // never 0, the generation of zero-filled entries
    std::uint8_t age_ = 0;
    std::size_t count_ = 0;
    std::uint64_t mask_ = 0;
};

// Size in bytes of the table for "hashsize N": the largest power of two not above N MiB, with a
// floor of 16 MiB; N above 1024 counts as 1024.
std::size_t hashBytesForMegabytes(int megabytes);

}  // namespace chuhe
