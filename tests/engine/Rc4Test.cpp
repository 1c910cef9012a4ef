#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Rc4.h"

namespace chuhe {
namespace {

TEST(Rc4Test, KeyStreamMatchesPublishedVectors) {
    const struct {
        const char* key;
        std::vector<std::uint8_t> stream;
    } cases[] = {
        {"Key", {0xEB, 0x9F, 0x77, 0x81, 0xB7, 0x34, 0xCA, 0x72}},
        {"Wiki", {0x60, 0x44, 0xDB, 0x6D, 0x41}},
        {"Secret", {0x04, 0xD4, 0x6B, 0x05, 0x3C, 0xA8, 0x7B, 0x59}},
    };
    for (const auto& c : cases) {
        Rc4 rc4;
        rc4.setKey(reinterpret_cast<const std::uint8_t*>(c.key), static_cast<int>(std::strlen(c.key)));
        for (std::uint8_t expected : c.stream)
            EXPECT_EQ(rc4.nextByte(), expected) << c.key;
    }
}

TEST(Rc4Test, ClockSeedIsTheFillerThenTheValueLittleEndian) {
    Rc4 seeded;
    seeded.seedFromClock(0x11223344u);
    Rc4 keyed;
    const std::uint8_t key[8] = {'C', 'h', 'u', 'h', 0x44, 0x33, 0x22, 0x11};
    keyed.setKey(key, 8);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(seeded.next(), keyed.next());
    Rc4 later;
    later.seedFromClock(0x11223344u + 1000u);
    seeded.seedFromClock(0x11223344u);
    EXPECT_NE(seeded.next(), later.next());
}

TEST(Rc4Test, NumbersAreFourStreamBytesLowestFirst) {
    Rc4 bytes;
    Rc4 words;
    bytes.seedFromClock(7);
    words.seedFromClock(7);
    std::uint32_t expected = 0;
    for (int i = 0; i < 4; ++i)
        expected |= static_cast<std::uint32_t>(bytes.nextByte()) << (8 * i);
    EXPECT_EQ(words.next(), expected);
}

}  // namespace
}  // namespace chuhe
