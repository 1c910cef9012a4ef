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
    const std::size_t bytes = count * sizeof(HashTable::Slot);
    const std::size_t alignment = bytes >= kHugePage ? kHugePage : alignof(HashTable::Slot);
    // aligned_alloc wants a whole number of alignments.
    void* memory = std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (memory != nullptr && bytes >= kHugePage) madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    return HashTable::Storage(static_cast<HashTable::Slot*>(memory));
}

// Plain loads and stores: on the machines we build for they cost nothing over ordinary
// accesses, and a torn slot is caught by its check word.
constexpr auto kRelaxed = std::memory_order_relaxed;

}  // namespace

void HashTable::FreeStorage::operator()(Slot* slots) const {
    std::free(slots);
}

bool HashTable::allocate(std::size_t bytes) {
    release();
    std::size_t count = std::max<std::size_t>(bytes / sizeof(Slot), 2);
    slots_ = tryAllocate(count);
    if (!slots_ && count > kDefaultBytes / sizeof(Slot)) {
        count = kDefaultBytes / sizeof(Slot);
        slots_ = tryAllocate(count);
    }
    if (!slots_) return false;
    count_ = count;
    mask_ = count - 1;
    zeroFill();
    return true;
}

void HashTable::release() {
    slots_.reset();
    count_ = 0;
    mask_ = 0;
}

// Zero-filling megabytes for every new game or cleared table would cost short searches a large
// share of their time.
void HashTable::clear() {
    if (++generation_ == 0) zeroFill();
}

void HashTable::zeroFill() {
    if (slots_) std::memset(static_cast<void*>(slots_.get()), 0, count_ * sizeof(Slot));
    generation_ = 1;
}

std::uint64_t HashTable::pack(const Content& content) {
    return std::uint64_t{content.move} | std::uint64_t{static_cast<std::uint16_t>(content.score)} << 16 |
           std::uint64_t{static_cast<std::uint8_t>(content.depth)} << 32 |
           std::uint64_t{static_cast<std::uint8_t>(content.bound)} << 40 | std::uint64_t{content.age} << 42 |
           std::uint64_t{content.generation} << 48;
}

HashTable::Content HashTable::unpack(std::uint64_t data) {
    Content content;
    content.move = static_cast<Move>(data & 0xFFFF);
    content.score = static_cast<std::int16_t>(static_cast<std::uint16_t>(data >> 16));
    content.depth = static_cast<std::int8_t>(static_cast<std::uint8_t>(data >> 32));
    content.bound = static_cast<Bound>((data >> 40) & 3);
    content.age = static_cast<std::uint8_t>((data >> 42) & kAgeMask);
    content.generation = static_cast<std::uint16_t>(data >> 48);
    return content;
}

std::optional<HashTable::Content> HashTable::read(const Slot& slot, std::uint64_t key) const {
    const std::uint64_t data = slot.data.load(kRelaxed);
    if ((slot.check.load(kRelaxed) ^ data) != key) return std::nullopt;
    const Content content = unpack(data);
    if (content.generation != generation_ || content.bound == Bound::kNone) return std::nullopt;
    return content;
}

void HashTable::write(Slot& slot, std::uint64_t key, const Content& content) {
    const std::uint64_t data = pack(content);
    slot.data.store(data, kRelaxed);
    slot.check.store(key ^ data, kRelaxed);
}

std::optional<HashEntry> HashTable::probe(std::uint64_t key) const {
    if (!slots_) return std::nullopt;
    const std::size_t index = key & mask_ & ~std::uint64_t{1};
    for (std::size_t i = index; i <= index + 1; ++i) {
        if (const std::optional<Content> content = read(slots_[i], key))
            return HashEntry{key, content->move, content->score, content->depth, content->bound};
    }
    return std::nullopt;
}

void HashTable::store(std::uint64_t key, Move move, int score, int depth, Bound bound) {
    if (!slots_) return;
    const std::size_t index = key & mask_ & ~std::uint64_t{1};
    Slot* deep = &slots_[index];
    Slot* slot = &slots_[index + 1];
    const Content deepContent = unpack(deep->data.load(kRelaxed));
    const bool deepLive = deepContent.generation == generation_ && deepContent.bound != Bound::kNone;
    const bool deepOwnKey = (deep->check.load(kRelaxed) ^ deep->data.load(kRelaxed)) == key;
    // The deep slot gives way to its own position, to a deeper result and to any result once
    // its own is left from an earlier search.
    if (!deepLive || deepOwnKey || deepContent.depth <= depth || deepContent.age != age_) slot = deep;
    // An entry without a move for the same position keeps the move we already knew.
    if (move == kNoMove) {
        if (const std::optional<Content> known = read(*slot, key)) move = known->move;
    }
    const Content content{move,
                          static_cast<std::int16_t>(score),
                          static_cast<std::int8_t>(std::clamp(depth, -128, 127)),
                          bound,
                          age_,
                          generation_};
    write(*slot, key, content);
}

std::size_t hashBytesForMegabytes(int megabytes) {
    megabytes = std::clamp(megabytes, 0, 1024);
    int bits = 0;
    while ((megabytes >> bits) != 0)
        ++bits;
    return std::size_t{1} << std::max(24, 19 + bits);
}

}  // namespace chuhe
