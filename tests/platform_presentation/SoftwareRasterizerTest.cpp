#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "Platform/Graphics/SoftwareRasterizer.h"

using namespace Platform;

namespace {

constexpr int kWidth = 37;  // odd, so vectorised loops also run their tails
constexpr int kHeight = 23;

// Source-over of a straight-alpha byte colour onto an opaque pixel, one pixel at a time.
uint8_t Mul255(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

Color32 ReferenceOver(Color32 d, Color32 s) {
    if (s.a == 0) {
        return d;
    }
    uint32_t inv = 255 - s.a;
    auto channel = [&](uint8_t src, uint8_t dst) {
        return static_cast<uint8_t>(Mul255(src, s.a) + Mul255(dst, inv));
    };
    return {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b), 255};
}

Color32 Tinted(Color32 texel, Color32 tint) {
    return {Mul255(texel.r, tint.r), Mul255(texel.g, tint.g), Mul255(texel.b, tint.b),
            Mul255(texel.a, tint.a)};
}

std::shared_ptr<Texture> RandomTexture(int width, int height, std::mt19937& random, bool opaque) {
    auto texture = Texture::Create(width, height);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> kind(0, 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Runs of fully transparent and fully opaque texels besides any alpha.
            int k = kind(random);
            uint8_t a = opaque || k == 0 ? 255 : k == 1 ? 0 : static_cast<uint8_t>(byte(random));
            texture->SetPixel(x, y,
                              {static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)),
                               static_cast<uint8_t>(byte(random)), a});
        }
    }
    return texture;
}

// An opaque frame of random bytes, with `top` drawn over it.
Texture DrawOverRandomFrame(const Texture& background, const DrawCommand& top) {
    DrawList list;
    list.clearColor = Color::Black();
    DrawCommand under;
    under.texture = &background;
    under.srcWidth = under.width = static_cast<float>(kWidth);
    under.srcHeight = under.height = static_cast<float>(kHeight);
    list.Add(under);
    list.Add(top);
    Texture frame(kWidth, kHeight);
    SoftwareRasterizer::Execute(list, frame);
    return frame;
}

const Color32 kColours[] = {
    {0, 0, 0, 0},         {255, 255, 255, 0},   {10, 200, 30, 1},     {0, 0, 0, 96},
    {0, 0, 0, 127},       {255, 255, 255, 128}, {17, 99, 240, 200},   {250, 3, 128, 254},
    {255, 255, 255, 254}, {40, 80, 120, 255},   {255, 255, 255, 255},
};

}  // namespace

TEST(SoftwareRasterizer, SolidFillOverOpaqueFrameMatchesPerPixelBlend) {
    std::mt19937 random(7);
    auto background = RandomTexture(kWidth, kHeight, random, true);
    for (Color32 colour : kColours) {
        DrawCommand fill;
        fill.x = 3;
        fill.y = 2;
        fill.width = kWidth - 5;
        fill.height = kHeight - 3;
        fill.color = colour.ToColor();
        Texture frame = DrawOverRandomFrame(*background, fill);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                bool inside = x >= 3 && x < kWidth - 2 && y >= 2 && y < kHeight - 1;
                Color32 under = background->GetPixel(x, y);
                Color32 expected = inside ? ReferenceOver(under, colour) : under;
                ASSERT_EQ(frame.GetPixel(x, y), expected)
                    << "colour " << int(colour.r) << "," << int(colour.g) << "," << int(colour.b) << ","
                    << int(colour.a) << " at " << x << "," << y;
            }
        }
    }
}

// The image is stretched twice in both directions (each texel covers 2 x 2 pixels, rows repeat), and
// tinted by each colour of the table, white included.
TEST(SoftwareRasterizer, TintedStretchedImageOverOpaqueFrameMatchesPerPixelBlend) {
    std::mt19937 random(11);
    auto background = RandomTexture(kWidth, kHeight, random, true);
    const int imageWidth = (kWidth + 1) / 2;
    const int imageHeight = (kHeight + 1) / 2;
    auto image = RandomTexture(imageWidth, imageHeight, random, false);
    for (Color32 tint : kColours) {
        DrawCommand sprite;
        sprite.texture = image.get();
        sprite.srcWidth = static_cast<float>(imageWidth);
        sprite.srcHeight = static_cast<float>(imageHeight);
        sprite.width = static_cast<float>(imageWidth * 2);
        sprite.height = static_cast<float>(imageHeight * 2);
        sprite.color = tint.ToColor();
        Texture frame = DrawOverRandomFrame(*background, sprite);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                Color32 source = Tinted(image->GetPixel(x / 2, y / 2), tint);
                Color32 expected = ReferenceOver(background->GetPixel(x, y), source);
                ASSERT_EQ(frame.GetPixel(x, y), expected)
                    << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << ","
                    << int(tint.a) << " at " << x << "," << y;
            }
        }
    }
}

// Shrunk to half in both directions and mirrored in both: pixel i samples texel 2 * (n - 1 - i) + 1.
TEST(SoftwareRasterizer, ShrunkMirroredImageOverOpaqueFrameMatchesPerPixelBlend) {
    std::mt19937 random(13);
    auto background = RandomTexture(kWidth, kHeight, random, true);
    const int drawnWidth = 16;
    const int drawnHeight = 8;
    auto image = RandomTexture(drawnWidth * 2, drawnHeight * 2, random, false);
    for (Color32 tint : kColours) {
        DrawCommand sprite;
        sprite.texture = image.get();
        sprite.x = 3;
        sprite.y = 4;
        sprite.srcWidth = static_cast<float>(image->Width());
        sprite.srcHeight = static_cast<float>(image->Height());
        sprite.width = static_cast<float>(drawnWidth);
        sprite.height = static_cast<float>(drawnHeight);
        sprite.flipX = sprite.flipY = true;
        sprite.color = tint.ToColor();
        Texture frame = DrawOverRandomFrame(*background, sprite);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const int i = x - 3;
                const int j = y - 4;
                Color32 expected = background->GetPixel(x, y);
                if (i >= 0 && i < drawnWidth && j >= 0 && j < drawnHeight) {
                    Color32 texel =
                        image->GetPixel(2 * (drawnWidth - 1 - i) + 1, 2 * (drawnHeight - 1 - j) + 1);
                    expected = ReferenceOver(expected, Tinted(texel, tint));
                }
                ASSERT_EQ(frame.GetPixel(x, y), expected)
                    << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << ","
                    << int(tint.a) << " at " << x << "," << y;
            }
        }
    }
}

// An image, an opaque quad over some of the frame, and a translucent veil over everything, drawn into
// a frame still holding the last frame's pixels. Draws the opaque quad hides entirely are left out
// and a fully covered background is not cleared: neither may change a pixel, which the covers that
// miss by one row or column check.
TEST(SoftwareRasterizer, OpaqueQuadOverOtherDrawsLeavesTheSamePixels) {
    struct Case {
        const char* name;
        int x, y, width, height;
    };
    const Case cases[] = {
        {"exactly over the image", 2, 1, 20, 15},
        {"all but the image's last column", 2, 1, 19, 15},
        {"all but the image's first row", 2, 2, 20, 14},
        {"the whole frame from outside it", -5, -5, 50, 40},
        {"all but the frame's last column", -5, -5, kWidth + 4, 40},
    };
    std::mt19937 random(17);
    auto image = RandomTexture(20, 15, random, false);
    const Color32 clear{20, 30, 40, 255};
    const Color32 cover{200, 180, 160, 255};
    const Color32 veil{0, 0, 0, 100};
    for (const Case& c : cases) {
        DrawList list;
        list.clearColor = clear.ToColor();
        DrawCommand picture;
        picture.texture = image.get();
        picture.x = 2;
        picture.y = 1;
        picture.srcWidth = picture.width = 20;
        picture.srcHeight = picture.height = 15;
        list.Add(picture);
        DrawCommand quad;
        quad.x = static_cast<float>(c.x);
        quad.y = static_cast<float>(c.y);
        quad.width = static_cast<float>(c.width);
        quad.height = static_cast<float>(c.height);
        quad.color = cover.ToColor();
        list.Add(quad);
        DrawCommand whole;
        whole.width = kWidth;
        whole.height = kHeight;
        whole.color = veil.ToColor();
        list.Add(whole);
        auto frame = RandomTexture(kWidth, kHeight, random, false);  // last frame's leftovers
        SoftwareRasterizer::Execute(list, *frame);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                Color32 expected = clear;
                if (x >= 2 && x < 22 && y >= 1 && y < 16) {
                    expected = ReferenceOver(expected, image->GetPixel(x - 2, y - 1));
                }
                if (x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height) {
                    expected = cover;
                }
                expected = ReferenceOver(expected, veil);
                ASSERT_EQ(frame->GetPixel(x, y), expected) << c.name << " at " << x << "," << y;
            }
        }
    }
}
