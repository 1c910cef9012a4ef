#include "HashTable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace chuhe {

namespace {

constexpr std::size_t kHugePage = std::size_t{1} << 21;

// Probes land all over the table, so with small pages nearly every one misses the TLB as well
// as the cache; asking for 2 MiB pages (where the system grants them) removes most page walks.
HashTable::Storage tryAllocate(std::size_t count) {
    const std::size_t bytes = count * sizeof(HashEntry);
    const std::size_t alignment = bytes >= kHugePage ? kHugePage : alignof(HashEntry);
    // aligned_alloc wants a whole number of alignments.
    void* memory = std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (memory != nullptr && bytes >= kHugePage) madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    return HashTable::Storage(static_cast<HashEntry*>(memory));
}

}  // namespace

void HashTable::FreeStorage::operator()(HashEntry* entries) const {
    std::free(entries);
}

bool HashTable::allocate(std::size_t bytes) {
    release();
    std::size_t count = std::max<std::size_t>(bytes / sizeof(HashEntry), 2);
    entries_ = tryAllocate(count);
    if (!entries_ && count > kDefaultBytes / sizeof(HashEntry)) {
        count = kDefaultBytes / sizeof(HashEntry);
        entries_ = tryAllocate(count);
    }
    if (!entries_) return false;
    count_ = count;
    mask_ = count - 1;
    zeroFill();
    return true;
}

void HashTable::release() {
    entries_.reset();
    count_ = 0;
    mask_ = 0;
}

// Every search starts with an empty table; zero-filling megabytes each time cost the short
// searches a large share of their time.
void HashTable::clear() {
    if (++generation_ == 0) zeroFill();
}

void HashTable::zeroFill() {
    if (entries_) std::memset(static_cast<void*>(entries_.get()), 0, count_ * sizeof(HashEntry));
    generation_ = 1;
}

const HashEntry* HashTable::probe(std::uint64_t key) const {
    if (!entries_) return nullptr;
    const std::size_t index = key & mask_ & ~std::uint64_t{1};
    for (std::size_t i = index; i <= index + 1; ++i)
        if (entries_[i].key == key && isLive(entries_[i])) return &entries_[i];
    return nullptr;
}

void HashTable::store(std::uint64_t key, Move move, int score, int depth, Bound bound) {
    if (!entries_) return;
    const std::size_t index = key & mask_ & ~std::uint64_t{1};
    HashEntry* deep = &entries_[index];
    HashEntry* slot = &entries_[index + 1];
    if (!isLive(*deep) || deep->key == key || deep->depth <= depth) slot = deep;
    // An entry without a move for the same position keeps the move we already knew.
    if (move == kNoMove && slot->generation == generation_ && slot->key == key) move = slot->move;
    slot->key = key;
    slot->move = move;
    slot->score = static_cast<std::int16_t>(score);
    slot->depth = static_cast<std::int8_t>(std::clamp(depth, -128, 127));
    slot->bound = bound;
    slot->generation = generation_;
}

std::size_t hashBytesForMegabytes(int megabytes) {
    megabytes = std::clamp(megabytes, 0, 1024);
    int bits = 0;
    while ((megabytes >> bits) != 0)
        ++bits;
    return std::size_t{1} << std::max(24, 19 + bits);
}

}  // namespace chuhe
