#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Texture.h"

namespace Platform {

// A rectangle of a texture shown as one picture. Rect is in texture pixels (top-left origin);
// the pivot is normalized with (0, 0) at the bottom-left, as sprite positions are authored.
class Sprite {
  public:
    struct PixelRect {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };

    Sprite(std::shared_ptr<const Texture> texture, PixelRect rect, float pixelsPerUnit = 100.0f,
           float pivotX = 0.5f, float pivotY = 0.5f, std::string name = {});

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<const Texture> texture,
                                          float pixelsPerUnit = 100.0f, std::string name = {});

    const std::shared_ptr<const Texture>& GetTexture() const { return texture; }
    const PixelRect& Rect() const { return rect; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    float PivotX() const { return pivotX; }
    float PivotY() const { return pivotY; }
    const std::string& Name() const { return name; }

    float WorldWidth() const { return rect.width / pixelsPerUnit; }
    float WorldHeight() const { return rect.height / pixelsPerUnit; }

  private:
    std::shared_ptr<const Texture> texture;
    PixelRect rect;
    float pixelsPerUnit;
    float pivotX;
    float pivotY;
    std::string name;
};

}  // namespace Platform
