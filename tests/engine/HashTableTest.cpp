#include <gtest/gtest.h>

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
    EXPECT_EQ(table.probe(key), nullptr);
    table.store(key, 0x3344, -57, 6, Bound::kLower);
    const HashEntry* entry = table.probe(key);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->move, 0x3344);
    EXPECT_EQ(entry->score, -57);
    EXPECT_EQ(entry->depth, 6);
    EXPECT_EQ(entry->bound, Bound::kLower);
    // Same index, other key: not found.
    EXPECT_EQ(table.probe(key ^ (std::uint64_t{1} << 40)), nullptr);
    table.clear();
    EXPECT_EQ(table.probe(key), nullptr);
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
    EXPECT_NE(table.probe(deep), nullptr);
    EXPECT_EQ(table.probe(shallow), nullptr);
    ASSERT_NE(table.probe(newest), nullptr);
    // An entry without a move keeps the move known for the same position.
    table.store(newest, kNoMove, 31, 3, Bound::kUpper);
    EXPECT_EQ(table.probe(newest)->move, 3);
}

TEST(HashTableTest, ReleaseLeavesNoTable) {
    HashTable table;
    ASSERT_TRUE(table.allocate(HashTable::kDefaultBytes));
    EXPECT_EQ(table.indexMask(), 0xFFFFFu);
    table.release();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.probe(1), nullptr);
    table.store(1, 1, 1, 1, Bound::kExact);  // harmless without a table
}

}  // namespace
}  // namespace chuhe
