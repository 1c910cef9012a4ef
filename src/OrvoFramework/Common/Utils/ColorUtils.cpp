#include "OrvoFramework/Common/Utils/ColorUtils.h"

#include <array>
#include <cstdint>

namespace OrvoFramework {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Platform::Color> ParseHex(std::string_view digits) {
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    std::array<uint8_t, 4> bytes{0, 0, 0, 255};
    for (size_t i = 0; i < channels; ++i) {
        if (shortForm) {
            const int v = HexDigit(digits[i]);
            if (v < 0) return std::nullopt;
            bytes[i] = static_cast<uint8_t>(v * 17);  // "f" stands for "ff"
        } else {
            const int hi = HexDigit(digits[2 * i]);
            const int lo = HexDigit(digits[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
        }
    }
    return Platform::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace

std::optional<Platform::Color> ColorUtils::TryColorFromString(std::string_view colorString) {
    // Text without a "#" gets one in front; text with one must start with it.
    if (colorString.find('#') == std::string_view::npos) return ParseHex(colorString);
    if (colorString.front() != '#') return std::nullopt;
    return ParseHex(colorString.substr(1));
}

Platform::Color ColorUtils::ColorFromString(std::string_view colorString) {
    return TryColorFromString(colorString).value_or(Platform::Color::Clear());
}

}  // namespace OrvoFramework
