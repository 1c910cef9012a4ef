#include "App/Art/MarkerArt.h"

#include <algorithm>
#include <cmath>

#include "App/Art/ArtPalette.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Graphics/TexturePainter.h"

namespace App::Art {

namespace {

struct RoundCanvas {
    std::shared_ptr<Platform::Texture> texture;
    float centre;
};

// A square texture with room for a ring of `radius` pixels and its stroke.
RoundCanvas RoundTexture(float radius) {
    const int size = static_cast<int>(std::ceil(2 * radius + 4));
    return {Platform::Texture::Create(size, size), static_cast<float>(size) * 0.5f};
}

}  // namespace

std::shared_ptr<Platform::Sprite> MarkerArt::Selection(float pixelsPerUnit) {
    const float extent = ArtPalette::SQUARE * 0.98f * pixelsPerUnit;
    const int size = static_cast<int>(std::ceil(extent));
    auto texture = Platform::Texture::Create(size, size);
    Platform::TexturePainter painter(*texture);
    const float thickness = std::max(2.0f, pixelsPerUnit * 0.04f);
    const float inset = thickness;
    const float arm = extent * 0.26f;
    const float far = static_cast<float>(size) - inset;
    for (const float x : {inset, far}) {
        for (const float y : {inset, far}) {
            const float sx = x == inset ? 1.0f : -1.0f;
            const float sy = y == inset ? 1.0f : -1.0f;
            painter.Line(x, y, x + sx * arm, y, thickness, ArtPalette::Selection);
            painter.Line(x, y, x, y + sy * arm, thickness, ArtPalette::Selection);
        }
    }
    return Platform::Sprite::Create(texture, pixelsPerUnit, "SelectionMarker");
}

std::shared_ptr<Platform::Sprite> MarkerArt::Threat(float pixelsPerUnit) {
    const float radius = ArtPalette::PIECE_RADIUS * 1.18f * pixelsPerUnit;
    const RoundCanvas canvas = RoundTexture(radius);
    Platform::TexturePainter painter(*canvas.texture);
    const float c = canvas.centre;
    const float thickness = std::max(2.0f, pixelsPerUnit * 0.05f);
    for (int i = 3; i >= 1; --i) {
        painter.StrokeCircle(c, c, radius - thickness, thickness * (1.0f + static_cast<float>(i)),
                             ArtPalette::Threat.WithAlpha(0.12f));
    }
    painter.StrokeCircle(c, c, radius - thickness, thickness, ArtPalette::Threat);
    return Platform::Sprite::Create(canvas.texture, pixelsPerUnit, "ThreatMarker");
}

std::shared_ptr<Platform::Sprite> MarkerArt::HintSource(float pixelsPerUnit) {
    const float radius = ArtPalette::PIECE_RADIUS * 1.16f * pixelsPerUnit;
    const float thickness = std::max(3.0f, pixelsPerUnit * 0.075f);
    const RoundCanvas canvas = RoundTexture(radius);
    Platform::TexturePainter painter(*canvas.texture);
    const float c = canvas.centre;
    painter.StrokeCircle(c, c, radius - thickness, thickness * 2.2f, ArtPalette::Hint.WithAlpha(0.18f));
    painter.StrokeCircle(c, c, radius - thickness, thickness, ArtPalette::Hint);
    return Platform::Sprite::Create(canvas.texture, pixelsPerUnit, "HintSourceMarker");
}

std::shared_ptr<Platform::Sprite> MarkerArt::HintTarget(float pixelsPerUnit) {
    constexpr int DASHES = 12;
    constexpr float PI = 3.14159265f;
    const float radius = ArtPalette::PIECE_RADIUS * 1.12f * pixelsPerUnit;
    const float thickness = std::max(3.0f, pixelsPerUnit * 0.06f);
    const RoundCanvas canvas = RoundTexture(radius);
    Platform::TexturePainter painter(*canvas.texture);
    const float c = canvas.centre;
    painter.FillCircle(c, c, radius * 0.34f, ArtPalette::Hint.WithAlpha(0.55f));
    const float ring = radius - thickness;
    // Each dash covers 40 % of its step around the ring: the gaps stay open past the dashes' round
    // ends at every density.
    const float step = 2.0f * PI / DASHES;
    for (int dash = 0; dash < DASHES; ++dash) {
        const float from = step * static_cast<float>(dash);
        const float to = from + step * 0.4f;
        painter.Line(c + ring * std::cos(from), c + ring * std::sin(from), c + ring * std::cos(to),
                     c + ring * std::sin(to), thickness, ArtPalette::Hint);
    }
    return Platform::Sprite::Create(canvas.texture, pixelsPerUnit, "HintTargetMarker");
}

std::shared_ptr<Platform::Sprite> MarkerArt::TargetDot(float pixelsPerUnit) {
    const float radius = ArtPalette::PIECE_RADIUS * 0.34f * pixelsPerUnit;
    const RoundCanvas canvas = RoundTexture(radius + 2.0f);
    Platform::TexturePainter painter(*canvas.texture);
    const float c = canvas.centre;
    // A light rim keeps the dot readable on the grid's dark lines.
    painter.FillCircle(c, c, radius + 1.5f, ArtPalette::Ivory.WithAlpha(0.55f));
    painter.FillCircle(c, c, radius, ArtPalette::Selection.WithAlpha(0.55f));
    return Platform::Sprite::Create(canvas.texture, pixelsPerUnit, "TargetDot");
}

std::shared_ptr<Platform::Sprite> MarkerArt::CaptureRing(float pixelsPerUnit) {
    const float radius = ArtPalette::PIECE_RADIUS * 1.14f * pixelsPerUnit;
    const float thickness = std::max(3.0f, pixelsPerUnit * 0.06f);
    const RoundCanvas canvas = RoundTexture(radius);
    Platform::TexturePainter painter(*canvas.texture);
    const float c = canvas.centre;
    painter.StrokeCircle(c, c, radius - thickness, thickness, ArtPalette::Selection.WithAlpha(0.7f));
    return Platform::Sprite::Create(canvas.texture, pixelsPerUnit, "CaptureRing");
}

std::shared_ptr<Platform::Sprite> MarkerArt::LastMoveFrom(float pixelsPerUnit) {
    const float radius = ArtPalette::PIECE_RADIUS * 0.62f * pixelsPerUnit;
    const float thickness = std::max(2.0f, pixelsPerUnit * 0.045f);
    const RoundCanvas canvas = RoundTexture(radius);
    Platform::TexturePainter painter(*canvas.texture);
    const float c = canvas.centre;
    painter.FillCircle(c, c, radius - thickness, ArtPalette::LastMove.WithAlpha(0.22f));
    painter.StrokeCircle(c, c, radius - thickness, thickness, ArtPalette::LastMove.WithAlpha(0.95f));
    return Platform::Sprite::Create(canvas.texture, pixelsPerUnit, "LastMoveFrom");
}

std::shared_ptr<Platform::Sprite> MarkerArt::LastMoveTo(float pixelsPerUnit) {
    // Only the rim outside the piece shows: at least a few pixels at every density.
    const float radius = ArtPalette::PIECE_RADIUS * pixelsPerUnit + std::max(3.0f, pixelsPerUnit * 0.075f);
    const RoundCanvas canvas = RoundTexture(radius);
    Platform::TexturePainter painter(*canvas.texture);
    const float c = canvas.centre;
    painter.FillCircle(c, c, radius, ArtPalette::LastMove.WithAlpha(0.95f));
    return Platform::Sprite::Create(canvas.texture, pixelsPerUnit, "LastMoveTo");
}

std::shared_ptr<Platform::Sprite> MarkerArt::CheckGlow(float pixelsPerUnit) {
    constexpr int RINGS = 6;
    const float radius = ArtPalette::PIECE_RADIUS * 1.5f * pixelsPerUnit;
    const RoundCanvas canvas = RoundTexture(radius);
    Platform::TexturePainter painter(*canvas.texture);
    const float c = canvas.centre;
    const float inner = ArtPalette::PIECE_RADIUS * pixelsPerUnit;
    painter.FillCircle(c, c, inner * 1.1f, ArtPalette::Threat);
    // Fading outward from the piece's edge: a glow, not a second ring like the threat blink's.
    const float step = (radius - inner) / RINGS;
    for (int ring = 0; ring < RINGS; ++ring) {
        const float alpha = 0.55f * (1.0f - static_cast<float>(ring) / RINGS);
        painter.StrokeCircle(c, c, inner + step * (static_cast<float>(ring) + 0.5f), step + 0.5f,
                             ArtPalette::Threat.WithAlpha(alpha));
    }
    return Platform::Sprite::Create(canvas.texture, pixelsPerUnit, "CheckGlow");
}

}  // namespace App::Art
