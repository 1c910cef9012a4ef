#include "Platform/Graphics/FixedMetricsTextRasterizer.h"

#include <algorithm>

#include "Platform/Graphics/Utf8.h"

namespace Platform {

bool FixedMetricsTextRasterizer::IsWide(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

int FixedMetricsTextRasterizer::Advance(char32_t cp, int pixelSize) {
    return IsWide(cp) ? pixelSize : std::max(1, pixelSize / 2);
}

TextMetrics FixedMetricsTextRasterizer::Measure(std::string_view utf8, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    TextMetrics m;
    for (char32_t cp : Utf8::Decode(utf8)) {
        m.width += Advance(cp, pixelSize);
    }
    m.height = pixelSize + pixelSize / 4;
    m.ascent = pixelSize;
    return m;
}

AlphaMask FixedMetricsTextRasterizer::Render(std::string_view utf8, int pixelSize) {
    return RenderStyled(utf8, pixelSize, {});
}

AlphaMask FixedMetricsTextRasterizer::RenderStyled(std::string_view utf8, int pixelSize, TextStyle style) {
    pixelSize = std::max(pixelSize, 1);
    const int gap = style.bold ? 0 : 1;
    TextMetrics m = Measure(utf8, pixelSize);
    AlphaMask mask{m.width, m.height, std::vector<uint8_t>(static_cast<size_t>(m.width) * m.height, 0)};
    int x = 0;
    int top = pixelSize / 5;
    for (char32_t cp : Utf8::Decode(utf8)) {
        int advance = Advance(cp, pixelSize);
        if (cp != U' ') {
            for (int y = top; y < m.ascent; ++y) {
                for (int gx = x + gap; gx < x + advance - gap; ++gx) {
                    mask.alpha[static_cast<size_t>(y) * m.width + gx] = 255;
                }
            }
        }
        x += advance;
    }
    return mask;
}

}  // namespace Platform
