#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Graphics/Color.h"

namespace Platform {

// An RGBA8 pixel buffer of ours (straight alpha, rows top to bottom). Backends upload it lazily and
// re-upload when Version() changes, so every writer must go through the mutators below.
class Texture {
  public:
    Texture(int width, int height, Color32 fill = {});

    static std::shared_ptr<Texture> Create(int width, int height, Color32 fill = {});

    int Width() const { return width; }
    int Height() const { return height; }
    // A process-unique identity that outlives address reuse, for backend caches.
    uint64_t Id() const { return id; }
    uint64_t Version() const { return version; }

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    void Fill(Color32 c);
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    const uint8_t* Data() const { return pixels.data(); }
    // Raw write access; marks the texture changed.
    uint8_t* MutableData();
    void MarkChanged() { ++version; }

  private:
    int width;
    int height;
    uint64_t id;
    uint64_t version = 1;
    std::vector<uint8_t> pixels;
};

}  // namespace Platform
