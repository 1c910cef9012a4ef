#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "Platform/Graphics/TextStyle.h"

namespace Platform {

// Size of one line of text at a pixel size.
struct TextMetrics {
    int width = 0;
    int height = 0;  // line height
    int ascent = 0;
};

// 8-bit coverage of a rendered line, row-major, top row first.
struct AlphaMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;

    uint8_t At(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

// Turns one line of UTF-8 text into coverage. The SDL backend supplies one built on a real font;
// headless code gets fixed metrics so layout stays deterministic without a font file.
class TextRasterizer {
  public:
    virtual ~TextRasterizer() = default;
    virtual TextMetrics Measure(std::string_view utf8, int pixelSize) = 0;
    virtual AlphaMask Render(std::string_view utf8, int pixelSize) = 0;
    virtual bool HasGlyph(char32_t codepoint) = 0;
    // A run in a style (bold); a rasterizer without styles draws it plain.
    virtual TextMetrics MeasureStyled(std::string_view utf8, int pixelSize, TextStyle) {
        return Measure(utf8, pixelSize);
    }
    virtual AlphaMask RenderStyled(std::string_view utf8, int pixelSize, TextStyle) {
        return Render(utf8, pixelSize);
    }
};

}  // namespace Platform
