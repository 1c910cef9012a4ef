#include "GalleryArt.h"

#include "Platform/Graphics/Texture.h"
#include "Platform/Graphics/TexturePainter.h"

namespace GalleryArt {

std::shared_ptr<Platform::Sprite> RoundedBox(Platform::Color fill, int width, int height, float radius) {
    auto texture = Platform::Texture::Create(width, height);
    Platform::TexturePainter painter(*texture);
    painter.FillRoundedRect(0, 0, static_cast<float>(width), static_cast<float>(height), radius, fill);
    return Platform::Sprite::Create(texture, 100);
}

std::shared_ptr<Platform::Sprite> Switch(bool on) {
    constexpr int w = 240;
    constexpr int h = 120;
    auto texture = Platform::Texture::Create(w, h);
    Platform::TexturePainter painter(*texture);
    painter.FillRoundedRect(0, 0, w, h, h / 2.0f, on ? Green : Platform::Color::FromBytes(120, 120, 120));
    painter.FillCircle(on ? w - h / 2.0f : h / 2.0f, h / 2.0f, h / 2.0f - 10, Platform::Color::White());
    return Platform::Sprite::Create(texture, 100);
}

}  // namespace GalleryArt
