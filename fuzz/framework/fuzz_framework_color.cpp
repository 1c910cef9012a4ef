// Colour settings text: any input gives a colour with channels in 0..1 (transparent black when it
// is not a colour), and a parsed colour written back as rich-text hex parses to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "OrvoFramework/Common/Utils/ColorUtils.h"
#include "OrvoFramework/Common/Utils/StringUtils.h"

using namespace OrvoFramework;

namespace {

bool InUnitRange(float v) {
    return v >= 0.0f && v <= 1.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = ColorUtils::TryColorFromString(text);
    const Platform::Color color = ColorUtils::ColorFromString(text);
    if (!parsed) {
        if (!(color == Platform::Color::Clear())) std::abort();
        return 0;
    }
    if (!(color == *parsed)) std::abort();
    if (!InUnitRange(color.r) || !InUnitRange(color.g) || !InUnitRange(color.b) || !InUnitRange(color.a))
        std::abort();
    // "<color=#RRGGBB>" carries the same red, green and blue.
    const std::string tagged = StringUtils::FormatTextWithColor("", color);
    const auto again = ColorUtils::TryColorFromString(tagged.substr(7, 7));
    if (!again) std::abort();
    const auto a = Platform::Color32::From(color);
    const auto b = Platform::Color32::From(*again);
    if (a.r != b.r || a.g != b.g || a.b != b.b || b.a != 255) std::abort();
    return 0;
}
