#include "Platform/Backends/Sdl/SdlDrawListRenderer.h"

#include <SDL.h>

#include <cstring>

namespace Platform {

namespace {
constexpr uint64_t kFramesBeforeRelease = 120;

Uint8 ToByte(float v) {
    return static_cast<Uint8>(v <= 0 ? 0 : (v >= 1 ? 255 : v * 255.0f + 0.5f));
}
}  // namespace

SdlDrawListRenderer::~SdlDrawListRenderer() {
    for (auto& [id, upload] : cache) {
        SDL_DestroyTexture(upload.texture);
    }
}

SDL_Texture* SdlDrawListRenderer::TextureFor(const Texture& texture) {
    Upload& upload = cache[texture.Id()];
    upload.lastUsedFrame = frame;
    if (upload.texture && upload.version == texture.Version()) {
        return upload.texture;
    }
    if (!upload.texture) {
        upload.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           texture.Width(), texture.Height());
        if (!upload.texture) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(upload.texture, nullptr, texture.Data(), texture.Width() * 4);
    upload.version = texture.Version();
    return upload.texture;
}

void SdlDrawListRenderer::Draw(const DrawCommand& c) {
    if (c.width <= 0 || c.height <= 0 || c.color.a <= 0) {
        return;
    }
    SDL_FRect dest{c.x, c.y, c.width, c.height};
    if (!c.texture) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b),
                               ToByte(c.color.a));
        SDL_RenderFillRectF(renderer, &dest);
        return;
    }
    if (c.texture->Width() == 0 || c.texture->Height() == 0) {
        return;
    }
    SDL_Texture* texture = TextureFor(*c.texture);
    if (!texture) {
        return;
    }
    SDL_SetTextureColorMod(texture, ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.color.a));
    SDL_Rect src{static_cast<int>(c.srcX), static_cast<int>(c.srcY), static_cast<int>(c.srcWidth),
                 static_cast<int>(c.srcHeight)};
    int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    // The plain copy has a much faster path in SDL's software renderer than the flipping one.
    if (flip == 0) {
        SDL_RenderCopyF(renderer, texture, &src, &dest);
        return;
    }
    SDL_RenderCopyExF(renderer, texture, &src, &dest, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlDrawListRenderer::ReleaseUnused() {
    for (auto it = cache.begin(); it != cache.end();) {
        if (frame - it->second.lastUsedFrame > kFramesBeforeRelease) {
            SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlDrawListRenderer::Execute(const DrawList& list) {
    ++frame;
    const Color& clear = list.clearColor;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer);
    for (const DrawCommand& command : list.Commands()) {
        Draw(command);
    }
    ReleaseUnused();
}

std::shared_ptr<Texture> SdlDrawListRenderer::ReadPixels() const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return nullptr;
    }
    auto image = Texture::Create(width, height);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image->MutableData(), width * 4) !=
        0) {
        return nullptr;
    }
    return image;
}

}  // namespace Platform
