#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Platform/Graphics/TextRasterizer.h"

namespace Platform {

// Horizontal placement of the lines of a text block inside its own width.
enum class TextLineAlign { Left, Center, Right };

// A font as UI texts and the drawing helpers use it: lays out lines ("\n") over a rasterizer.
class Font {
  public:
    Font(std::shared_ptr<TextRasterizer> rasterizer, std::string name);

    // The font a text gets when none is set: the backend's, or fixed metrics when there is none.
    static std::shared_ptr<Font> Default();
    static void SetDefault(std::shared_ptr<Font> font);

    const std::string& Name() const { return name; }
    TextRasterizer& Rasterizer() { return *rasterizer; }

    TextMetrics Measure(std::string_view utf8, int pixelSize);
    AlphaMask Render(std::string_view utf8, int pixelSize, TextLineAlign align = TextLineAlign::Left);

  private:
    std::shared_ptr<TextRasterizer> rasterizer;
    std::string name;
};

}  // namespace Platform
