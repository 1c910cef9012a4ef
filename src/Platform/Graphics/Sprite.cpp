#include "Platform/Graphics/Sprite.h"

#include <stdexcept>

namespace Platform {

Sprite::Sprite(std::shared_ptr<const Texture> texture, PixelRect rect, float pixelsPerUnit, float pivotX,
               float pivotY, std::string name)
    : texture(std::move(texture)),
      rect(rect),
      pixelsPerUnit(pixelsPerUnit),
      pivotX(pivotX),
      pivotY(pivotY),
      name(std::move(name)) {
    if (!this->texture) {
        throw std::invalid_argument("Sprite needs a texture");
    }
    if (pixelsPerUnit <= 0) {
        throw std::invalid_argument("Sprite: pixelsPerUnit must be positive");
    }
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, float pixelsPerUnit,
                                       std::string name) {
    if (!texture) {
        throw std::invalid_argument("Sprite needs a texture");
    }
    PixelRect rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return std::make_shared<Sprite>(std::move(texture), rect, pixelsPerUnit, 0.5f, 0.5f, std::move(name));
}

}  // namespace Platform
