#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto codepoints = Platform::Utf8::Decode(text);
    if (codepoints.size() > size) std::abort();
    for (char32_t cp : codepoints)
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) std::abort();
    if (size <= 256) {
        auto font = Platform::Font::Default();
        auto mask = font->Render(text, 12, Platform::TextLineAlign::Center);
        if (mask.alpha.size() != static_cast<size_t>(mask.width) * mask.height) std::abort();
    }
    return 0;
}
