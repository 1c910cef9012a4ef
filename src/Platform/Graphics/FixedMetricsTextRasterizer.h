#pragma once

#include "Platform/Graphics/TextRasterizer.h"

namespace Platform {

// Deterministic stand-in for a font: narrow characters are half the pixel size wide, wide ones
// (CJK and other East Asian full-width ranges) the full size; each glyph renders as a solid block
// with a one-pixel gap each side, a bold one without the gaps (so tests can tell them apart).
class FixedMetricsTextRasterizer : public TextRasterizer {
  public:
    TextMetrics Measure(std::string_view utf8, int pixelSize) override;
    AlphaMask Render(std::string_view utf8, int pixelSize) override;
    bool HasGlyph(char32_t) override { return true; }
    AlphaMask RenderStyled(std::string_view utf8, int pixelSize, TextStyle style) override;

    static bool IsWide(char32_t codepoint);
    static int Advance(char32_t codepoint, int pixelSize);
};

}  // namespace Platform
