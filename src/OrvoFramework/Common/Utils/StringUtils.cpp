#include "OrvoFramework/Common/Utils/StringUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

namespace OrvoFramework {
namespace {

int32_t ParseElement(std::string_view piece) {
    int32_t value = 0;
    const char* first = piece.data();
    const char* last = piece.data() + piece.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("int array element out of 32-bit range: " + std::string(piece));
    if (piece.empty() || error != std::errc() || end != last)
        throw std::invalid_argument("int array element is not a decimal number: '" + std::string(piece) +
                                    "'");
    return value;
}

// Whole seconds of a duration, never negative; a non-finite duration counts as 0.
int64_t WholeSeconds(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    constexpr double largest = 9.0e15;  // far beyond any clock, still exact in a double
    return static_cast<int64_t>(std::min(seconds, largest));
}

}  // namespace

std::string StringUtils::StringFromIntArray(const std::vector<int32_t>& array) {
    return fmt::format("{}", fmt::join(array, STRING_ELEMENT_SEPARATOR));
}

std::optional<std::vector<int32_t>> StringUtils::IntArrayFromString(std::string_view value) {
    if (value.empty()) return std::nullopt;
    std::vector<int32_t> elements;
    size_t start = 0;
    while (true) {
        const size_t separator = value.find(STRING_ELEMENT_SEPARATOR[0], start);
        elements.push_back(ParseElement(value.substr(start, separator - start)));
        if (separator == std::string_view::npos) break;
        start = separator + 1;
    }
    return elements;
}

std::string StringUtils::FormatNumber(double fNumber, int precision) {
    return fmt::format("{:.{}f}", fNumber, std::max(precision, 0));
}

std::string StringUtils::FormatMinutesSecond(double seconds) {
    const int64_t whole = WholeSeconds(seconds);
    return fmt::format("{:02}:{:02}", (whole / 60) % 60, whole % 60);
}

std::string StringUtils::FormatSeconds(double seconds) {
    return fmt::format("{:02}", WholeSeconds(seconds) % 60);
}

std::string StringUtils::FormatPercentage(float progress, std::string_view prefixText) {
    // The product stays a float, as labels have always shown it (0.29 shows 28%).
    const float percent = progress * 100.0f;
    int64_t shown = 0;
    if (std::isfinite(percent)) {
        constexpr float limit = 1.0e15f;
        shown = static_cast<int64_t>(std::clamp(percent, -limit, limit));
    }
    return fmt::format("{}{}%", prefixText, shown);
}

std::string StringUtils::FormatTextWithColor(std::string_view text, const Platform::Color& color) {
    const Platform::Color32 bytes = Platform::Color32::From(color);
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", bytes.r, bytes.g, bytes.b, text);
}

std::string StringUtils::FormatTextBold(std::string_view text) {
    return fmt::format("<b>{}</b>", text);
}

}  // namespace OrvoFramework
