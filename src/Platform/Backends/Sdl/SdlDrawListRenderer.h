#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "Platform/Graphics/DrawList.h"
#include "Platform/Graphics/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform {

// Executes draw lists with an SDL renderer. Our textures are uploaded on first use and again when
// their version changes; uploads not used for a while are released, so textures that died do
// not pile up on the GPU.
class SdlDrawListRenderer {
  public:
    explicit SdlDrawListRenderer(SDL_Renderer* renderer) : renderer(renderer) {}
    ~SdlDrawListRenderer();
    SdlDrawListRenderer(const SdlDrawListRenderer&) = delete;
    SdlDrawListRenderer& operator=(const SdlDrawListRenderer&) = delete;

    void Execute(const DrawList& list);
    // The renderer's current target read back as an RGBA texture.
    std::shared_ptr<Texture> ReadPixels() const;
    size_t CachedTextures() const { return cache.size(); }

  private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsedFrame = 0;
    };

    SDL_Texture* TextureFor(const Texture& texture);
    void Draw(const DrawCommand& command);
    void ReleaseUnused();

    SDL_Renderer* renderer;
    std::unordered_map<uint64_t, Upload> cache;
    uint64_t frame = 0;
};

}  // namespace Platform
