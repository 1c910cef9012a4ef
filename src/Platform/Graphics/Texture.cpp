#include "Platform/Graphics/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

namespace Platform {

namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(int width, int height, Color32 fill) : width(width), height(height), id(nextTextureId++) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("Texture: negative size");
    }
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    Fill(fill);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color32 fill) {
    return std::make_shared<Texture>(width, height, fill);
}

Color32 Texture::GetPixel(int x, int y) const {
    if (!Contains(x, y)) {
        throw std::out_of_range("Texture::GetPixel outside the texture");
    }
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (!Contains(x, y)) {
        throw std::out_of_range("Texture::SetPixel outside the texture");
    }
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    ++version;
}

void Texture::Fill(Color32 c) {
    const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    uint8_t* out = pixels.data();
    for (size_t i = 0; i < pixels.size(); i += 4) {
        std::memcpy(out + i, bytes, 4);
    }
    ++version;
}

uint8_t* Texture::MutableData() {
    ++version;
    return pixels.data();
}

}  // namespace Platform
