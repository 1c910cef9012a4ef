#include "Platform/Graphics/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/TexturePainter.h"

namespace Platform {

namespace {

Color SampleTexel(const Texture& texture, int x, int y) {
    x = std::clamp(x, 0, texture.Width() - 1);
    y = std::clamp(y, 0, texture.Height() - 1);
    const uint8_t* p = texture.Data() + (static_cast<size_t>(y) * texture.Width() + x) * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

}  // namespace

void SoftwareRasterizer::Execute(const DrawList& list, Texture& target) {
    target.Fill(Color32::From(list.clearColor));
    for (const DrawCommand& command : list.Commands())
        Draw(command, target);
}

void SoftwareRasterizer::Draw(const DrawCommand& c, Texture& target) {
    if (c.width <= 0 || c.height <= 0 || c.color.a <= 0) return;
    if (c.texture && (c.texture->Width() == 0 || c.texture->Height() == 0)) return;
    int x0 = std::max(0, static_cast<int>(std::lround(c.x)));
    int y0 = std::max(0, static_cast<int>(std::lround(c.y)));
    int x1 = std::min(target.Width(), static_cast<int>(std::lround(c.x + c.width)));
    int y1 = std::min(target.Height(), static_cast<int>(std::lround(c.y + c.height)));
    if (x0 >= x1 || y0 >= y1) return;
    uint8_t* data = target.MutableData();
    for (int y = y0; y < y1; ++y) {
        float v = (y + 0.5f - c.y) / c.height;
        if (c.flipY) v = 1.0f - v;
        int texY = static_cast<int>(std::floor(c.srcY + v * c.srcHeight));
        for (int x = x0; x < x1; ++x) {
            Color color = c.color;
            if (c.texture) {
                float u = (x + 0.5f - c.x) / c.width;
                if (c.flipX) u = 1.0f - u;
                int texX = static_cast<int>(std::floor(c.srcX + u * c.srcWidth));
                color = SampleTexel(*c.texture, texX, texY) * c.color;
            }
            TexturePainter::BlendPixel(&data[(static_cast<size_t>(y) * target.Width() + x) * 4], color, 1.0f);
        }
    }
}

}  // namespace Platform
