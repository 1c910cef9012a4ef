#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "OrvoFramework/Common/Utils/ColorUtils.h"
#include "OrvoFramework/Common/Utils/RandomUtils.h"
#include "OrvoFramework/Common/Utils/StringUtils.h"

using namespace OrvoFramework;
using Platform::Color;

TEST(StringUtils, FormatsNumbersTimesAndPercentages) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    const Case cases[] = {
        {StringUtils::FormatNumber(3.14159), "3.14"},
        {StringUtils::FormatNumber(3.14159, 0), "3"},
        {StringUtils::FormatNumber(2.5, 3), "2.500"},
        {StringUtils::FormatNumber(-1.005f, 1), "-1.0"},
        {StringUtils::FormatNumber(7, -2), "7"},
        {StringUtils::FormatMinutesSecond(65), "01:05"},
        {StringUtils::FormatMinutesSecond(3725), "02:05"},
        {StringUtils::FormatMinutesSecond(3600), "00:00"},
        {StringUtils::FormatMinutesSecond(59.9), "00:59"},
        {StringUtils::FormatMinutesSecond(0), "00:00"},
        {StringUtils::FormatMinutesSecond(-5), "00:00"},
        {StringUtils::FormatMinutesSecond(std::numeric_limits<double>::quiet_NaN()), "00:00"},
        {StringUtils::FormatSeconds(125), "05"},
        {StringUtils::FormatSeconds(9), "09"},
        {StringUtils::FormatPercentage(0.456f), "45%"},
        {StringUtils::FormatPercentage(0.999f), "99%"},
        {StringUtils::FormatPercentage(1.0f), "100%"},
        {StringUtils::FormatPercentage(0.0f, "Loading "), "Loading 0%"},
        {StringUtils::FormatPercentage(0.456f, "Progress: "), "Progress: 45%"},
        {StringUtils::FormatPercentage(-0.019f), "-1%"},
        {StringUtils::FormatPercentage(std::numeric_limits<float>::infinity()), "0%"},
        {StringUtils::FormatTextWithColor("Red", Color::FromBytes(0xE0, 0x10, 0xAB, 0x40)),
         "<color=#E010AB>Red</color>"},
        {StringUtils::FormatTextWithColor("", Color::Black()), "<color=#000000></color>"},
        {StringUtils::FormatTextBold("Check"), "<b>Check</b>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(ColorUtils, ParsesHexColoursWithOrWithoutTheHash) {
    struct Case {
        const char* text;
        Color expected;
    };
    const Case cases[] = {
        {"ff0000", Color::Red()},
        {"#ff0000", Color::Red()},
        {"#FF0000", Color::Red()},
        {"00ff0080", Color::FromBytes(0, 255, 0, 128)},
        {"#0f0", Color::Green()},
        {"#00f8", Color::FromBytes(0, 0, 255, 0x88)},
        {"#102030", Color::FromBytes(0x10, 0x20, 0x30)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorUtils::ColorFromString(c.text), c.expected) << c.text;
        EXPECT_TRUE(ColorUtils::TryColorFromString(c.text).has_value()) << c.text;
    }
    for (const char* bad :
         {"", "#", "red", "#ff000", "#ff00000", "ff#000", "##ff0000", "#gg0000", "#ff0000 "}) {
        EXPECT_EQ(ColorUtils::ColorFromString(bad), Color::Clear()) << bad;
        EXPECT_FALSE(ColorUtils::TryColorFromString(bad).has_value()) << bad;
    }
}

namespace {

// A random source that hands out a fixed script of values and counts the draws.
struct ScriptedRandom {
    std::vector<uint32_t> values;
    size_t draws = 0;
    uint32_t operator()() { return values.at(draws++ % values.size()); }
    static constexpr uint32_t min() { return 0; }
    static constexpr uint32_t max() { return UINT32_MAX; }
};

}  // namespace

TEST(RandomUtils, ShuffleIsFisherYatesFromTheEnd) {
    // With draws 0, 0, 0 the swaps are (0,3), (0,2), (0,1): [a b c d] -> [d b c a] -> [c b d a] -> [b c d a].
    ScriptedRandom zeros{{0}};
    std::vector<char> list{'a', 'b', 'c', 'd'};
    RandomUtils::Shuffle(zeros, list);
    EXPECT_EQ(list, (std::vector<char>{'b', 'c', 'd', 'a'}));
    EXPECT_EQ(zeros.draws, 3u);

    for (size_t size : {0u, 1u}) {
        ScriptedRandom counted{{0}};
        std::vector<int> small(size, 7);
        RandomUtils::Shuffle(counted, small);
        EXPECT_EQ(counted.draws, 0u) << size;
    }
}

TEST(RandomUtils, GridShuffleSwapsCellsInRowMajorOrder) {
    // Draws 0: i = 3 swaps with 0, i = 2 with 0, i = 1 with 0.
    ScriptedRandom zeros{{0}};
    std::vector<std::vector<int>> grid{{1, 2}, {3, 4}};
    RandomUtils::Shuffle(zeros, grid);
    EXPECT_EQ(grid, (std::vector<std::vector<int>>{{2, 3}, {4, 1}}));
    EXPECT_EQ(zeros.draws, 3u);

    std::vector<std::vector<int>> ragged{{1, 2}, {3}};
    EXPECT_THROW(RandomUtils::Shuffle(zeros, ragged), std::invalid_argument);
}

TEST(RandomUtils, ASeededShuffleIsRepeatableAndKeepsTheElements) {
    std::vector<int> first(20), second(20);
    for (int i = 0; i < 20; ++i)
        first[i] = second[i] = i;
    std::mt19937 a(1234), b(1234);
    RandomUtils::Shuffle(a, first);
    RandomUtils::Shuffle(b, second);
    EXPECT_EQ(first, second);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(sorted[i], i);
    EXPECT_NE(first, sorted);  // 20 elements staying in order by chance is 1 in 20!
}
