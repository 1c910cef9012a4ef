// Label texts come from translation tables and formatted game strings: any bytes must parse into
// runs that hold exactly the text without its tags, and lay out in any wrap width without a piece
// leaving the block.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Graphics/FixedMetricsTextRasterizer.h"
#include "Platform/Graphics/RichText.h"
#include "Platform/Graphics/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int wrapWidth = data[0];  // 0: no wrapping
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto runs = Platform::RichText::Parse(text);
    std::string joined;
    for (const auto& run : runs)
        joined += run.text;
    if (joined != Platform::RichText::StripTags(text)) std::abort();
    if (text.find('<') == std::string_view::npos && joined != text) std::abort();

    Platform::FixedMetricsTextRasterizer rasterizer;
    const auto layout = Platform::TextLayout::Build(runs, rasterizer, {12, 0.5f, wrapWidth, {}});
    for (const auto& piece : layout.Pieces()) {
        if (piece.x < 0 || piece.top < 0 || piece.x + piece.width > layout.Width() + 1) std::abort();
    }
    if (layout.Width() * layout.Height() <= 1 << 22) layout.Render(rasterizer);
    return 0;
}
