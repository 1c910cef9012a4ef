#include "Platform/Graphics/Font.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "Platform/Graphics/FixedMetricsTextRasterizer.h"

namespace Platform {

namespace {

std::shared_ptr<Font>& DefaultSlot() {
    static std::shared_ptr<Font> font;
    return font;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

int LineOffset(int lineWidth, int blockWidth, TextLineAlign align) {
    if (align == TextLineAlign::Center) {
        return (blockWidth - lineWidth) / 2;
    }
    if (align == TextLineAlign::Right) {
        return blockWidth - lineWidth;
    }
    return 0;
}

}  // namespace

Font::Font(std::shared_ptr<TextRasterizer> rasterizer, std::string name)
    : rasterizer(std::move(rasterizer)), name(std::move(name)) {
    if (!this->rasterizer) {
        throw std::invalid_argument("Font needs a rasterizer");
    }
}

std::shared_ptr<Font> Font::Default() {
    auto& slot = DefaultSlot();
    if (!slot) {
        slot = std::make_shared<Font>(std::make_shared<FixedMetricsTextRasterizer>(), "FixedMetrics");
    }
    return slot;
}

void Font::SetDefault(std::shared_ptr<Font> font) {
    DefaultSlot() = std::move(font);
}

TextMetrics Font::Measure(std::string_view utf8, int pixelSize) {
    TextMetrics block;
    for (std::string_view line : SplitLines(utf8)) {
        TextMetrics m = rasterizer->Measure(line, pixelSize);
        if (block.height == 0) {
            block.ascent = m.ascent;
        }
        block.width = std::max(block.width, m.width);
        block.height += m.height;
    }
    return block;
}

AlphaMask Font::Render(std::string_view utf8, int pixelSize, TextLineAlign align) {
    TextMetrics block = Measure(utf8, pixelSize);
    AlphaMask out{block.width, block.height,
                  std::vector<uint8_t>(static_cast<size_t>(block.width) * block.height, 0)};
    int top = 0;
    for (std::string_view line : SplitLines(utf8)) {
        int lineHeight = rasterizer->Measure(line, pixelSize).height;
        AlphaMask mask = rasterizer->Render(line, pixelSize);
        int left = LineOffset(mask.width, block.width, align);
        for (int y = 0; y < mask.height && top + y < out.height; ++y) {
            for (int x = 0; x < mask.width && left + x < out.width; ++x) {
                if (left + x < 0) {
                    continue;
                }
                out.alpha[static_cast<size_t>(top + y) * out.width + left + x] = mask.At(x, y);
            }
        }
        top += lineHeight;
    }
    return out;
}

}  // namespace Platform
