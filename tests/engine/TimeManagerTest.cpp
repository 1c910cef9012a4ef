#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TimeManager.h"

namespace chuhe {
namespace {

TEST(TimeManagerTest, SplitOfTheClock) {
    const struct {
        int remaining;
        int movesToGo;  // 0: the increment form
        int increment;
        bool ponderTime;
        int proper;
        int maximum;
    } cases[] = {
        {1000, 1, 0, false, 1000, 1000},
        {2000, 1, 0, false, 2000, 2000},
        {6000, 3, 0, false, 2000, 4800},
        {6000, 0, 500, false, 800, 3000},
        {1000, 1, 0, true, 1250, 1000},
        {60000, 40, 0, false, 1500, 15000},  // the maximum is capped at ten proper times
        {0, 1, 0, false, 0, 0},
        {2000000000, 1, 0, false, 2000000000, 2000000000},  // no overflow in the product
        {2000000000, 0, 999999, true, 126249998, 1000000000},
        {2000000000, 1, 0, true, 2147483647, 2000000000},  // the ponder quarter passes the int limit
        {2000000000, 0, 2000000000, false, 2100000000, 1000000000},
    };
    for (const auto& c : cases) {
        const TimeSplit split = c.movesToGo > 0
                                    ? TimeManager::forMovesToGo(c.remaining, c.movesToGo, c.ponderTime)
                                    : TimeManager::forIncrement(c.remaining, c.increment, c.ponderTime);
        EXPECT_EQ(split.proper, c.proper) << c.remaining << " " << c.movesToGo << " " << c.increment;
        EXPECT_EQ(split.maximum, c.maximum) << c.remaining << " " << c.movesToGo << " " << c.increment;
    }
}

TEST(TimeManagerTest, NodeBudgetIsHalvedByTheStopRules) {
    SearchLimits limits;
    limits.goMode = GoMode::kNodes;
    limits.nodeLimit = 8000;
    limits.pruning = true;
    TimeManager manager;
    manager.start(limits);
    // Falling score, new best move: the whole limit.
    EXPECT_FALSE(manager.stopAfterDepth(7999, 21, 0));
    EXPECT_TRUE(manager.stopAfterDepth(8001, 21, 0));
    // Steady score: half; steady best move too: a quarter.
    EXPECT_TRUE(manager.stopAfterDepth(4001, 20, 0));
    EXPECT_FALSE(manager.stopAfterDepth(3999, 0, 3));
    EXPECT_TRUE(manager.stopAfterDepth(2001, 0, 4));
    // Without pruning everything is halved once more.
    limits.pruning = false;
    manager.start(limits);
    EXPECT_TRUE(manager.stopAfterDepth(1001, 0, 4));
    EXPECT_FALSE(manager.stopAfterDepth(999, 0, 4));
    // During a depth only four times the limit ends the search.
    EXPECT_FALSE(manager.abandonDuringDepth(32000));
    EXPECT_TRUE(manager.abandonDuringDepth(32001));
}

// With the whole clock for this move ("go time T"), the next depth begins while about half the
// time is left; a clock that keeps time for later moves keeps the halving rules.
TEST(TimeManagerTest, AMoveWithTheWholeClockUsesAboutHalfBeforeStopping) {
    SearchLimits limits;
    limits.goMode = GoMode::kTime;
    limits.pruning = true;
    const struct {
        int proper;
        int maximum;
        bool stopsAfterThreeMilliseconds;
    } cases[] = {
        {1, 1, true},               // budget 0: any time spent ends it
        {1000000, 1000000, false},  // hardly begun
        {4, 40, true},              // proper < maximum: halved twice for a steady score and move
    };
    for (const auto& c : cases) {
        limits.properTime = c.proper;
        limits.maxTime = c.maximum;
        TimeManager manager;
        manager.start(limits);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        EXPECT_EQ(manager.stopAfterDepth(0, 0, 5), c.stopsAfterThreeMilliseconds)
            << c.proper << " " << c.maximum;
    }
}

TEST(TimeManagerTest, PonderAndFixedDepthAreNotEndedByLimits) {
    SearchLimits limits;
    limits.goMode = GoMode::kNodes;
    limits.nodeLimit = 10;
    limits.ponder = true;
    TimeManager manager;
    manager.start(limits);
    EXPECT_FALSE(manager.stopAfterDepth(1000000, 0, 9));
    EXPECT_FALSE(manager.abandonDuringDepth(1000000));
    manager.leavePonder();
    EXPECT_TRUE(manager.abandonDuringDepth(1000000));
    limits.ponder = false;
    limits.goMode = GoMode::kDepth;
    manager.start(limits);
    EXPECT_FALSE(manager.stopAfterDepth(1000000, 0, 9));
    EXPECT_FALSE(manager.abandonDuringDepth(1000000));
}

}  // namespace
}  // namespace chuhe
