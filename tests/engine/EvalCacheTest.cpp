#include <gtest/gtest.h>

#include <cstdint>

#include "EvalCache.h"

namespace chuhe {
namespace {

TEST(EvalCacheTest, RemembersScoresByTheirKeyUntilCleared) {
    EvalCache cache;
    const std::uint64_t key = 0x9E3779B97F4A7C15ull;
    int score = 12345;
    EXPECT_FALSE(cache.find(key, score));
    const int scores[] = {0, -1, 1, 32767, -32768, -457};
    for (int stored : scores) {
        cache.store(key, stored);
        ASSERT_TRUE(cache.find(key, score)) << stored;
        EXPECT_EQ(score, stored);
    }
    cache.clear();
    EXPECT_FALSE(cache.find(key, score));
}

TEST(EvalCacheTest, AnotherKeyOfTheSameEntryIsNotTakenForIt) {
    EvalCache cache;
    const std::uint64_t key = 0x0123456789ABCDEFull;
    cache.store(key, 77);
    int score = 0;
    // Same index bits, different upper bits: the newer key replaces the older one.
    const std::uint64_t other = key ^ (std::uint64_t{1} << 40);
    EXPECT_FALSE(cache.find(other, score));
    cache.store(other, -5);
    ASSERT_TRUE(cache.find(other, score));
    EXPECT_EQ(score, -5);
    EXPECT_FALSE(cache.find(key, score));
    // The lowest key bit the entry keeps (below it the score is stored).
    EXPECT_FALSE(cache.find(other ^ (std::uint64_t{1} << 16), score));
}

TEST(EvalCacheTest, ScoresBeyondSixteenBitsAreNotKept) {
    EvalCache cache;
    const std::uint64_t key = 0xFEDCBA9876543210ull;
    for (int score : {32768, -32769, 100000}) {
        cache.store(key, score);
        int found = 0;
        EXPECT_FALSE(cache.find(key, found)) << score;
    }
}

}  // namespace
}  // namespace chuhe
