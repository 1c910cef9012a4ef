#include <cmath>

#include <gtest/gtest.h>

#include "App/Art/ArtPalette.h"
#include "App/Art/GameArt.h"
#include "App/Art/PieceArt.h"
#include "CChess/Core/Data/PieceColor.h"

namespace {

using App::Art::GameArt;
using CChess::Core::PieceColor;

float Luma(Platform::Color32 c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

TEST(GameArt, IsDrawnAtTheScreensDensity) {
    const GameArt low = GameArt::Build(50.0f);
    const GameArt high = GameArt::Build(150.0f);
    EXPECT_NEAR(low.board->WorldWidth(), high.board->WorldWidth(), 0.03f);
    EXPECT_NEAR(high.board->GetTexture()->Width(), 3 * low.board->GetTexture()->Width(), 3);
    EXPECT_NEAR(high.pieces[0][0]->WorldWidth(), low.pieces[0][0]->WorldWidth(), 0.06f);
    EXPECT_GT(high.pieces[0][0]->GetTexture()->Width(), 2.7 * low.pieces[0][0]->GetTexture()->Width());
    EXPECT_FLOAT_EQ(high.pieces[1][4]->PixelsPerUnit(), 150.0f);
}

TEST(GameArt, TheBoardHasInkOnItsPointsAndWoodBetweenThem) {
    const float ppu = 100.0f;
    const GameArt art = GameArt::Build(ppu);
    const auto& texture = *art.board->GetTexture();
    const float step = App::Art::ArtPalette::SQUARE * ppu;
    const float left = (static_cast<float>(texture.Width()) - 8 * step) / 2;
    const float top = (static_cast<float>(texture.Height()) - 9 * step) / 2;
    // A grid crossing (column 1, row 1) is dark ink; the middle of a square is light wood.
    const auto crossing = texture.GetPixel(static_cast<int>(left + step), static_cast<int>(top + 8 * step));
    const auto square =
        texture.GetPixel(static_cast<int>(left + 1.5f * step), static_cast<int>(top + 7.5f * step));
    EXPECT_LT(Luma(crossing), 110.0f);
    EXPECT_GT(Luma(square), 150.0f);
    // The river has no vertical lines between its banks except at the edges.
    const auto river =
        texture.GetPixel(static_cast<int>(left + 4 * step), static_cast<int>(top + 4.2f * step));
    EXPECT_GT(Luma(river), 120.0f);
    // A palace diagonal crosses the middle of its square.
    const auto diagonal =
        texture.GetPixel(static_cast<int>(left + 3.5f * step), static_cast<int>(top + 8.5f * step));
    EXPECT_LT(Luma(diagonal), 110.0f);
}

TEST(GameArt, PiecesAreOpaqueDiscsWithTheirSidesInk) {
    const GameArt art = GameArt::Build(100.0f);
    for (int color = 0; color < 2; ++color) {
        for (int kind = 0; kind < 7; ++kind) {
            const auto& sprite = *art.pieces[static_cast<std::size_t>(color)][static_cast<std::size_t>(kind)];
            const auto& texture = *sprite.GetTexture();
            const float cx = sprite.PivotX() * static_cast<float>(texture.Width());
            const float cy = (1.0f - sprite.PivotY()) * static_cast<float>(texture.Height());
            const float r = App::Art::ArtPalette::PIECE_RADIUS * 100.0f;
            EXPECT_EQ(texture.GetPixel(static_cast<int>(cx - r + 8), static_cast<int>(cy)).a, 255)
                << sprite.Name();
            EXPECT_EQ(texture.GetPixel(0, 0).a, 0) << sprite.Name();
            // The engraved ring is drawn in the side's ink: red for Red, near black for Black.
            const auto ring = texture.GetPixel(static_cast<int>(cx), static_cast<int>(cy - 0.80f * r));
            if (color == 0) {
                EXPECT_GT(ring.r, ring.g + 60) << sprite.Name();
            } else {
                EXPECT_LT(Luma(ring), 100.0f) << sprite.Name();
            }
        }
    }
    EXPECT_EQ(App::Art::PieceArt::Character(PieceColor::Red, 4), "帥");
    EXPECT_EQ(App::Art::PieceArt::Character(PieceColor::Black, 6), "卒");
}

bool IsJade(Platform::Color32 c) {
    return c.a > 200 && c.g > c.r + 80 && c.g > c.b + 30;
}

// The hint's marks must not be mistaken for the selection (ink corners) or for each other: a
// jade ring on the source, jade dashes and a faint dot on the target.
TEST(GameArt, TheHintsMarksHaveALookOfTheirOwn) {
    const float ppu = 100.0f;
    const GameArt art = GameArt::Build(ppu);
    ASSERT_NE(art.hintSourceMarker, art.selectionMarker);
    const auto& selection = *art.selectionMarker->GetTexture();
    const auto corner = selection.GetPixel(3, 3);
    EXPECT_LT(corner.r + corner.g + corner.b, 3 * 90) << "the selection stays deep ink";
    EXPECT_GT(corner.a, 200);
    EXPECT_FALSE(IsJade(corner));

    const auto& source = *art.hintSourceMarker->GetTexture();
    const float sourceCentre = static_cast<float>(source.Width()) * 0.5f;
    const float sourceRing = App::Art::ArtPalette::PIECE_RADIUS * 1.16f * ppu - 7.5f;
    EXPECT_TRUE(
        IsJade(source.GetPixel(static_cast<int>(sourceCentre), static_cast<int>(sourceCentre - sourceRing))));
    EXPECT_TRUE(
        IsJade(source.GetPixel(static_cast<int>(sourceCentre + sourceRing), static_cast<int>(sourceCentre))))
        << "a closed ring";
    EXPECT_EQ(source.GetPixel(static_cast<int>(sourceCentre), static_cast<int>(sourceCentre)).a, 0)
        << "the piece under the ring stays readable";

    const auto& target = *art.hintTargetMarker->GetTexture();
    const float c = static_cast<float>(target.Width()) * 0.5f;
    const float ring = App::Art::ArtPalette::PIECE_RADIUS * 1.12f * ppu - 6.0f;
    const auto at = [&](float degrees) {
        const float radians = degrees * 3.14159265f / 180.0f;
        return target.GetPixel(static_cast<int>(c + ring * std::cos(radians)),
                               static_cast<int>(c + ring * std::sin(radians)));
    };
    EXPECT_TRUE(IsJade(at(6.0f))) << "the middle of a dash";
    EXPECT_LT(at(21.0f).a, 60) << "the middle of a gap: the target's ring is dashed";
    const auto dot = target.GetPixel(static_cast<int>(c), static_cast<int>(c));
    EXPECT_GT(dot.a, 60);
    EXPECT_LT(dot.a, 200) << "the dot is translucent over a piece that would be taken";
}

TEST(GameArt, SoundsAreShortAndNotSilent) {
    const GameArt art = GameArt::Build(50.0f);
    for (const auto& clip :
         {art.sounds->PieceMove, art.sounds->PieceEat, art.sounds->PieceMoveFail, art.clockTick}) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Length(), 0.02);
        EXPECT_LT(clip->Length(), 0.4);
        float peak = 0;
        for (float s : clip->Samples())
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << clip->Name();
    }
}

}  // namespace
