#include "App/Art/PieceArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "App/Art/ArtPalette.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Graphics/TexturePainter.h"

namespace App::Art {

namespace {

using CChess::Core::PieceColor;
using Platform::Color;

constexpr std::array<std::string_view, 7> RED_CHARACTERS{"俥", "傌", "相", "仕", "帥", "炮", "兵"};
constexpr std::array<std::string_view, 7> BLACK_CHARACTERS{"車", "馬", "象", "士", "將", "砲", "卒"};

Color Shade(Color c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

// The disc, pixel by pixel: a face that is lit from the upper left and darkens towards the rim, and
// a bevelled rim whose brightness follows the angle to the light.
void PaintDisc(Platform::Texture& texture, float cx, float cy, float radius) {
    const float bevel = radius * 0.16f;
    const float lightX = -0.6f;
    const float lightY = -0.8f;
    for (int y = 0; y < texture.Height(); ++y) {
        for (int x = 0; x < texture.Width(); ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx;
            const float dy = static_cast<float>(y) + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            Color c;
            if (d > radius - bevel) {
                const float facing = d > 0 ? (dx * lightX + dy * lightY) / d : 0.0f;
                c = Shade(ArtPalette::IvoryShade, 1.0f + 0.22f * facing);
            } else {
                const float t = d / (radius - bevel);
                const float lit =
                    1.0f - 0.08f * t * t + 0.05f * ((-dx * lightX - dy * lightY) / radius) * -1.0f;
                c = Shade(ArtPalette::Ivory, lit);
            }
            std::uint8_t* p = texture.MutableData() +
                              (static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.Width()) +
                               static_cast<std::size_t>(x)) *
                                  4;
            Platform::TexturePainter::BlendPixel(p, c, coverage);
        }
    }
    texture.MarkChanged();
}

}  // namespace

std::string_view PieceArt::Character(PieceColor color, int kindIndex) {
    const auto& characters = color == PieceColor::Black ? BLACK_CHARACTERS : RED_CHARACTERS;
    return characters.at(static_cast<std::size_t>(kindIndex));
}

std::shared_ptr<Platform::Sprite> PieceArt::Build(PieceColor color, int kindIndex, float pixelsPerUnit) {
    const std::string_view character = Character(color, kindIndex);
    const float radius = ArtPalette::PIECE_RADIUS * pixelsPerUnit;
    const float shadow = std::max(1.5f, radius * 0.09f);
    const int size = static_cast<int>(std::ceil(2 * (radius + shadow) + 2));
    auto texture = Platform::Texture::Create(size, size);
    Platform::TexturePainter painter(*texture);
    const float c = static_cast<float>(size) * 0.5f;
    // A soft shadow below and to the right, as if the light came from the upper left.
    for (int i = 3; i >= 1; --i) {
        const float grow = shadow * static_cast<float>(i) / 3.0f;
        painter.FillCircle(c + shadow * 0.5f, c + shadow * 0.8f, radius + grow * 0.4f,
                           Color{0.16f, 0.09f, 0.03f, 0.16f});
    }
    PaintDisc(*texture, c - shadow * 0.3f, c - shadow * 0.3f, radius);
    const float fx = c - shadow * 0.3f;
    const Color ink = color == PieceColor::Black ? ArtPalette::BlackInk : ArtPalette::RedInk;
    painter.StrokeCircle(fx, fx, radius * 0.80f, std::max(1.0f, radius * 0.055f), ink.WithAlpha(0.85f));
    if (std::shared_ptr<Platform::Font> font = Platform::Font::Default()) {
        const int pixelSize = static_cast<int>(radius * 1.08f);
        painter.DrawTextCentered(character, *font, pixelSize, fx, fx, ink);
    }
    const char* names[] = {"Rook", "Horse", "Elephant", "Advisor", "General", "Cannon", "Soldier"};
    const std::string name = std::string(color == PieceColor::Black ? "Black" : "Red") + names[kindIndex];
    // The pivot is the disc's centre, not the texture's, because the shadow widens one side.
    const float pivot = (fx) / static_cast<float>(size);
    return std::make_shared<Platform::Sprite>(
        texture, Platform::Sprite::PixelRect{0, 0, static_cast<float>(size), static_cast<float>(size)},
        pixelsPerUnit, pivot, 1.0f - pivot, name);
}

}  // namespace App::Art
