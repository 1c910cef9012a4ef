#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Graphics/Color.h"

namespace OrvoFramework {

// Texts the framework writes and reads: int arrays in stored preferences, and the number, time,
// percentage and rich-text forms that labels show.
class StringUtils {
  public:
    static constexpr const char* STRING_ELEMENT_SEPARATOR = ";";

    // The elements in decimal joined by ";" (3, 0, 12 gives "3;0;12"); an empty array gives "".
    static std::string StringFromIntArray(const std::vector<int32_t>& array);
    // No array for empty text (what a missing key reads as). Any other text must be what StringFromIntArray
    // writes: an empty piece (";;", a trailing ";") or a piece that is not a decimal number throws
    // std::invalid_argument; a number outside 32 bits throws std::out_of_range.
    static std::optional<std::vector<int32_t>> IntArrayFromString(std::string_view value);

    // Fixed-point with `precision` decimals (3.14159 gives "3.14"); a negative precision counts as 0.
    static std::string FormatNumber(double fNumber, int precision = 2);
    // "mm:ss" of the minutes (0-59) and seconds (0-59) parts; whole hours are dropped (3725 gives
    // "02:05"). Fractions of a second are cut off; a negative duration shows as "00:00".
    static std::string FormatMinutesSecond(double seconds);
    // "ss", the seconds part (0-59) of the duration.
    static std::string FormatSeconds(double seconds);
    // The prefix, then progress x 100 cut toward zero, then "%" (0.456 gives "45%").
    static std::string FormatPercentage(float progress, std::string_view prefixText = "");
    // "<color=#RRGGBB>text</color>"; the alpha is left out.
    static std::string FormatTextWithColor(std::string_view text, const Platform::Color& color);
    static std::string FormatTextBold(std::string_view text);
};

}  // namespace OrvoFramework
