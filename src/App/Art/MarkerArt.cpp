#include "App/Art/MarkerArt.h"

#include <algorithm>
#include <cmath>

#include "App/Art/ArtPalette.h"
#include "Platform/Graphics/Texture.h"
#include "Platform/Graphics/TexturePainter.h"

namespace App::Art {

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
    const int size = static_cast<int>(std::ceil(2 * radius + 4));
    auto texture = Platform::Texture::Create(size, size);
    Platform::TexturePainter painter(*texture);
    const float c = static_cast<float>(size) * 0.5f;
    const float thickness = std::max(2.0f, pixelsPerUnit * 0.05f);
    for (int i = 3; i >= 1; --i) {
        painter.StrokeCircle(c, c, radius - thickness, thickness * (1.0f + static_cast<float>(i)),
                             ArtPalette::Threat.WithAlpha(0.12f));
    }
    painter.StrokeCircle(c, c, radius - thickness, thickness, ArtPalette::Threat);
    return Platform::Sprite::Create(texture, pixelsPerUnit, "ThreatMarker");
}

}  // namespace App::Art
