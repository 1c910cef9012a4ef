#include <gtest/gtest.h>

#include <optional>

#include "HashTable.h"

namespace chuhe {
namespace {

TEST(HashTableTest, SizeForMegabytes) {
    const struct {
        int megabytes;
        std::size_t bytes;
    } cases[] = {{0, 16u << 20},   {1, 16u << 20},   {16, 16u << 20}, {31, 16u << 20},
                 {32, 32u << 20},  {48, 32u << 20},  {64, 64u << 20}, {1023, 512u << 20},
                 {1024, 1u << 30}, {5000, 1u << 30}, {-3, 16u << 20}};
    for (const auto& c : cases)
        EXPECT_EQ(hashBytesForMegabytes(c.megabytes), c.bytes) << c.megabytes;
}

TEST(HashTableTest, StoredEntriesAreFoundByTheirFullKey) {
    HashTable table;
    ASSERT_TRUE(table.allocate(1 << 12));
    EXPECT_EQ(table.entryCount(), 256u);
    const std::uint64_t key = 0x123456789ABCDEF0ull;
    EXPECT_FALSE(table.probe(key));
    table.store(key, 0x3344, -57, 6, Bound::kLower);
    const std::optional<HashEntry> entry = table.probe(key);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->move, 0x3344);
    EXPECT_EQ(entry->score, -57);
    EXPECT_EQ(entry->depth, 6);
    EXPECT_EQ(entry->bound, Bound::kLower);
    // Same index, other key: not found.
    EXPECT_FALSE(table.probe(key ^ (std::uint64_t{1} << 40)));
    table.clear();
    EXPECT_FALSE(table.probe(key));
}

TEST(HashTableTest, ABucketKeepsTheDeepEntryAndTheNewestOne) {
    HashTable table;
    ASSERT_TRUE(table.allocate(1 << 12));
    const std::uint64_t deep = 0x100;
    const std::uint64_t shallow = 0x200 | 1;  // same bucket (index bits 1..7)
    const std::uint64_t newest = 0x300;
    table.store(deep, 1, 10, 9, Bound::kExact);
    table.store(shallow, 2, 20, 1, Bound::kExact);
    table.store(newest, 3, 30, 2, Bound::kExact);
    EXPECT_TRUE(table.probe(deep));
    EXPECT_FALSE(table.probe(shallow));
    ASSERT_TRUE(table.probe(newest));
    // An entry without a move keeps the move known for the same position.
    table.store(newest, kNoMove, 31, 3, Bound::kUpper);
    EXPECT_EQ(table.probe(newest)->move, 3);
}

TEST(HashTableTest, EntriesOfAnEarlierSearchStayButGiveWayFirst) {
    HashTable table;
    ASSERT_TRUE(table.allocate(1 << 12));
    const std::uint64_t old = 0x100;
    const std::uint64_t other = 0x300;
    const std::uint64_t third = 0x500;  // all three share a bucket
    table.store(old, 1, 10, 9, Bound::kExact);
    table.newSearch();
    ASSERT_TRUE(table.probe(old));
    EXPECT_EQ(table.probe(old)->score, 10);
    // A shallow result of the new search takes the deep slot from the old one...
    table.store(other, 2, 20, 1, Bound::kLower);
    EXPECT_FALSE(table.probe(old));
    // ...but a shallower one of the same search does not: it goes to the newest slot.
    table.store(third, 3, 30, 0, Bound::kUpper);
    ASSERT_TRUE(table.probe(other));
    ASSERT_TRUE(table.probe(third));
    table.store(old, 1, 10, 0, Bound::kExact);
    EXPECT_TRUE(table.probe(other));
    EXPECT_FALSE(table.probe(third));
    EXPECT_EQ(table.probe(old)->depth, 0);
    // Negative scores, depths and every bound survive the packing.
    table.store(other, 0x7F7F, -9999, -3, Bound::kExact);
    EXPECT_EQ(table.probe(other)->score, -9999);
    EXPECT_EQ(table.probe(other)->depth, -3);
    EXPECT_EQ(table.probe(other)->bound, Bound::kExact);
    EXPECT_EQ(table.probe(other)->move, 0x7F7F);
}

// A slot written half by one thread and half by another no longer matches its key.
TEST(HashTableTest, ATornSlotReadsAsEmpty) {
    HashTable table;
    ASSERT_TRUE(table.allocate(1 << 12));
    table.store(0x100, 1, 10, 5, Bound::kExact);
    table.store(0x300, 2, 20, 4, Bound::kExact);  // shallower: the bucket's second slot
    ASSERT_TRUE(table.probe(0x100));
    ASSERT_TRUE(table.probe(0x300));
    HashTable::Slot* slots = table.slotsForTesting();
    slots[0x100 & table.indexMask()].data.store(slots[(0x300 & table.indexMask()) + 1].data.load());
    EXPECT_FALSE(table.probe(0x100));
    EXPECT_TRUE(table.probe(0x300));
}

TEST(HashTableTest, ReleaseLeavesNoTable) {
    HashTable table;
    ASSERT_TRUE(table.allocate(HashTable::kDefaultBytes));
    EXPECT_EQ(table.indexMask(), 0xFFFFFu);
    table.release();
    EXPECT_TRUE(table.empty());
    EXPECT_FALSE(table.probe(1));
    table.store(1, 1, 1, 1, Bound::kExact);  // harmless without a table
}

}  // namespace
}  // namespace chuhe
