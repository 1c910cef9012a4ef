#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "Platform/Graphics/SoftwareRasterizerRows.h"

using Platform::SoftwareRasterizerRows;

namespace {

using Pixel = std::array<uint8_t, 4>;

uint8_t Mul255(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// Source-over of a straight-alpha pixel onto an opaque one, channel by channel.
Pixel ReferenceOver(const Pixel& d, const Pixel& s) {
    const uint32_t inverse = 255u - s[3];
    Pixel out{};
    for (int c = 0; c < 3; ++c) {
        out[static_cast<size_t>(c)] = static_cast<uint8_t>(Mul255(s[static_cast<size_t>(c)], s[3]) +
                                                           Mul255(d[static_cast<size_t>(c)], inverse));
    }
    out[3] = 255;
    return out;
}

// Straight-alpha pixels with runs of transparent and opaque ones (which the kernels skip or copy four
// at a time) between pixels of any alpha.
std::vector<uint8_t> RandomPixels(int count, std::mt19937& random, bool opaque) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> kind(0, 5);
    std::vector<uint8_t> pixels(static_cast<size_t>(count) * 4);
    int run = 0;
    int runKind = 0;
    for (int i = 0; i < count; ++i) {
        if (run == 0) {
            runKind = kind(random);
            run = 1 + byte(random) % 6;
        }
        --run;
        uint8_t* p = &pixels[static_cast<size_t>(i) * 4];
        p[0] = static_cast<uint8_t>(byte(random));
        p[1] = static_cast<uint8_t>(byte(random));
        p[2] = static_cast<uint8_t>(byte(random));
        p[3] = opaque || runKind == 0 ? 255 : runKind == 1 ? 0 : static_cast<uint8_t>(byte(random));
    }
    return pixels;
}

Pixel At(const std::vector<uint8_t>& pixels, int i) {
    const uint8_t* p = &pixels[static_cast<size_t>(i) * 4];
    return {p[0], p[1], p[2], p[3]};
}

std::vector<uint8_t> Premultiplied(const std::vector<uint8_t>& straight) {
    std::vector<uint8_t> out(straight.size());
    for (size_t i = 0; i < straight.size(); i += 4) {
        SoftwareRasterizerRows::Premultiply(&straight[i], &out[i]);
    }
    return out;
}

// A texel times the tint, channel by channel, then its colour times its alpha.
Pixel TintedPremultiplied(const Pixel& texel, const Pixel& tint) {
    const Pixel tinted{Mul255(texel[0], tint[0]), Mul255(texel[1], tint[1]), Mul255(texel[2], tint[2]),
                       Mul255(texel[3], tint[3])};
    return {Mul255(tinted[0], tinted[3]), Mul255(tinted[1], tinted[3]), Mul255(tinted[2], tinted[3]),
            tinted[3]};
}

constexpr Pixel kTints[] = {
    {255, 255, 255, 255}, {255, 255, 255, 128}, {0, 0, 0, 153},   {17, 99, 240, 200},
    {250, 3, 128, 254},   {40, 80, 120, 255},   {10, 200, 30, 1}, {255, 255, 255, 0},
};

// Every length up to a few vector widths, so each kernel runs with and without a scalar tail.
constexpr int kLongestRow = 37;

}  // namespace

TEST(SoftwareRasterizerRows, PremultipliedRowOverOpaqueRowMatchesPerPixelBlend) {
    std::mt19937 random(3);
    for (int length = 0; length <= kLongestRow; ++length) {
        const std::vector<uint8_t> frame = RandomPixels(length, random, true);
        const std::vector<uint8_t> source = RandomPixels(length, random, false);
        const std::vector<uint8_t> premultiplied = Premultiplied(source);
        std::vector<uint8_t> active = frame;
        std::vector<uint8_t> portable = frame;
        SoftwareRasterizerRows::BlendPremultiplied(active.data(), premultiplied.data(), length);
        SoftwareRasterizerRows::BlendPremultipliedPortable(portable.data(), premultiplied.data(), length);
        for (int i = 0; i < length; ++i) {
            const Pixel expected = ReferenceOver(At(frame, i), At(source, i));
            ASSERT_EQ(At(active, i), expected) << "length " << length << " pixel " << i;
            ASSERT_EQ(At(portable, i), expected) << "length " << length << " pixel " << i;
        }
    }
}

TEST(SoftwareRasterizerRows, SolidColourOverOpaqueRowMatchesPerPixelBlend) {
    std::mt19937 random(5);
    for (const Pixel& colour : kTints) {
        Pixel premultiplied{};
        SoftwareRasterizerRows::Premultiply(colour.data(), premultiplied.data());
        for (int length = 0; length <= kLongestRow; ++length) {
            const std::vector<uint8_t> frame = RandomPixels(length, random, true);
            std::vector<uint8_t> active = frame;
            std::vector<uint8_t> portable = frame;
            SoftwareRasterizerRows::BlendSolid(active.data(), length, premultiplied.data());
            SoftwareRasterizerRows::BlendSolidPortable(portable.data(), length, premultiplied.data());
            for (int i = 0; i < length; ++i) {
                const Pixel expected = ReferenceOver(At(frame, i), colour);
                ASSERT_EQ(At(active, i), expected)
                    << "alpha " << int(colour[3]) << " length " << length << " pixel " << i;
                ASSERT_EQ(At(portable, i), expected)
                    << "alpha " << int(colour[3]) << " length " << length << " pixel " << i;
            }
        }
    }
}

// Columns in any order with repeats (a stretched, shrunk or mirrored image samples so), each texel
// tinted then premultiplied.
TEST(SoftwareRasterizerRows, SampledRowIsTintedAndPremultipliedTexelByTexel) {
    std::mt19937 random(9);
    const int texels = 11;
    const std::vector<uint8_t> texture = RandomPixels(texels, random, false);
    std::uniform_int_distribution<int> column(0, texels - 1);
    for (const Pixel& tint : kTints) {
        for (int length = 0; length <= kLongestRow; ++length) {
            std::vector<int> columns(static_cast<size_t>(length));
            for (int& c : columns)
                c = column(random);
            std::vector<uint8_t> active(static_cast<size_t>(length) * 4, 0xAB);
            std::vector<uint8_t> portable = active;
            SoftwareRasterizerRows::PrepareSampled(active.data(), texture.data(), columns.data(), length,
                                                   tint.data());
            SoftwareRasterizerRows::PrepareSampledPortable(portable.data(), texture.data(), columns.data(),
                                                           length, tint.data());
            for (int i = 0; i < length; ++i) {
                const Pixel expected =
                    TintedPremultiplied(At(texture, columns[static_cast<size_t>(i)]), tint);
                ASSERT_EQ(At(active, i), expected) << "tint alpha " << int(tint[3]) << " pixel " << i;
                ASSERT_EQ(At(portable, i), expected) << "tint alpha " << int(tint[3]) << " pixel " << i;
            }
        }
    }
}

TEST(SoftwareRasterizerRows, RunOfTexelsInOrderIsTintedAndPremultipliedTexelByTexel) {
    std::mt19937 random(21);
    for (const Pixel& tint : kTints) {
        for (int length = 0; length <= kLongestRow; ++length) {
            for (bool opaque : {false, true}) {
                const std::vector<uint8_t> texels = RandomPixels(length, random, opaque);
                std::vector<uint8_t> active(texels.size(), 0xAB);
                std::vector<uint8_t> portable = active;
                SoftwareRasterizerRows::PrepareRun(active.data(), texels.data(), length, tint.data());
                SoftwareRasterizerRows::PrepareRunPortable(portable.data(), texels.data(), length,
                                                           tint.data());
                for (int i = 0; i < length; ++i) {
                    const Pixel expected = TintedPremultiplied(At(texels, i), tint);
                    ASSERT_EQ(At(active, i), expected) << "tint alpha " << int(tint[3]) << " pixel " << i;
                    ASSERT_EQ(At(portable, i), expected) << "tint alpha " << int(tint[3]) << " pixel " << i;
                }
            }
        }
    }
}
