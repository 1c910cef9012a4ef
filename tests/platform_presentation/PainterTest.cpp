#include <gtest/gtest.h>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TexturePainter.h"

using namespace Platform;

namespace {

Color32 At(const Texture& t, int x, int y) {
    return t.GetPixel(x, y);
}

}  // namespace

TEST(TexturePainter, FilledCircleCoversInsideAndLeavesOutsideClear) {
    Texture t(40, 40);
    TexturePainter(t).FillCircle(20, 20, 10, Color::Red());
    EXPECT_EQ(At(t, 20, 20), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(t, 20, 11), (Color32{255, 0, 0, 255}));  // 8.5 px from the centre
    EXPECT_EQ(At(t, 20, 8).a, 0);                         // 11.5 px out
    EXPECT_EQ(At(t, 28, 28).a, 0);                        // diagonal: 11.3 px out
    // The edge pixel is partly covered: anti-aliasing, not a hard step.
    uint8_t edge = At(t, 20, 10).a;
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
}

TEST(TexturePainter, OutlinedCircleIsHollow) {
    Texture t(40, 40);
    TexturePainter(t).StrokeCircle(20, 20, 12, 2, Color::White());
    EXPECT_EQ(At(t, 20, 20).a, 0);
    EXPECT_EQ(At(t, 20, 8).a, 255);  // pixel centres 11.5 px out, on the ring [11, 13]
    EXPECT_EQ(At(t, 20, 31).a, 255);
}

TEST(TexturePainter, RoundedRectCutsItsCornersButFillsItsEdges) {
    Texture t(50, 30);
    TexturePainter(t).FillRoundedRect(5, 5, 40, 20, 8, Color::Blue());
    EXPECT_EQ(At(t, 5, 5).a, 0);     // corner outside the rounding
    EXPECT_EQ(At(t, 25, 5).a, 255);  // top edge middle
    EXPECT_EQ(At(t, 5, 15).a, 255);  // left edge middle
    EXPECT_EQ(At(t, 4, 15).a, 0);
}

TEST(TexturePainter, StrokedRectLeavesItsInsideAndLineJoinsItsEnds) {
    Texture t(30, 30);
    TexturePainter p(t);
    p.StrokeRect(5, 5, 20, 20, 2, Color::Green());
    EXPECT_EQ(At(t, 15, 15).a, 0);
    EXPECT_EQ(At(t, 15, 5).a, 255);
    Texture l(30, 30);
    TexturePainter(l).Line(2, 2, 27, 27, 3, Color::White());
    EXPECT_EQ(At(l, 14, 14).a, 255);
    EXPECT_EQ(At(l, 27, 2).a, 0);
}

TEST(TexturePainter, BlendingOverOpaqueMixesColours) {
    Texture t(4, 4, Color32{0, 0, 255, 255});
    TexturePainter(t).FillRect(0, 0, 4, 4, Color{1, 0, 0, 0.5f});
    Color32 p = At(t, 1, 1);
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_NEAR(p.b, 127, 1);
    EXPECT_EQ(p.a, 255);
}

TEST(TexturePainter, ShapesOutsideTheTextureAreClipped) {
    Texture t(10, 10);
    TexturePainter p(t);
    p.FillCircle(-50, -50, 10, Color::White());
    p.FillRect(5, 5, 100, 100, Color::White());
    EXPECT_EQ(At(t, 0, 0).a, 0);
    EXPECT_EQ(At(t, 9, 9).a, 255);
}

TEST(TexturePainter, CentredTextIsDrawnAroundTheCentre) {
    Texture t(64, 32);
    auto font = Font::Default();
    TexturePainter(t).DrawTextCentered("AB", *font, 16, 32, 16, Color::White());
    // Fixed metrics: two 8 px glyph blocks centred on x = 32.
    EXPECT_GT(At(t, 30, 16).a, 0);
    EXPECT_GT(At(t, 34, 16).a, 0);
    EXPECT_EQ(At(t, 20, 16).a, 0);
    EXPECT_EQ(At(t, 44, 16).a, 0);
}
