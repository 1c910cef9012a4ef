#include "CChess/Core/Utils/UCCICommands.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace CChess::Core {
namespace {

std::int32_t SaturatedMilliseconds(std::int32_t seconds) {
    const std::int64_t product = static_cast<std::int64_t>(seconds) * 1000;
    if (product > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (product < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(product);
}

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
// libc++ 13 (the web build's) has no std::to_chars for floating point: the same shortest text
// that reads back as the same float, fixed notation or exponent, whichever is shorter (fixed on
// a tie), from printf.
std::string FewestDigits(float value, const char* format) {
    std::array<char, 64> buffer{};
    for (int precision = 0; precision <= 9; ++precision) {
        std::snprintf(buffer.data(), buffer.size(), format, precision, static_cast<double>(value));
        if (std::strtof(buffer.data(), nullptr) == value) {
            break;
        }
    }
    return buffer.data();
}

std::string ShortestFloatText(float value) {
    std::string fixed = FewestDigits(value, "%.*f");
    std::string exponent = FewestDigits(value, "%.*e");
    return exponent.size() < fixed.size() ? exponent : fixed;
}
#else
std::string ShortestFloatText(float value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}
#endif

}  // namespace

std::string UCCICommands::ToMovesString(const std::vector<std::string>& listMove) {
    std::string text;
    for (std::size_t i = 0; i < listMove.size(); ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += listMove[i];
    }
    return text;
}

std::string UCCICommands::position(std::string_view fen, std::string_view moves) {
    std::string text = "position fen ";
    text += fen;
    text += " moves ";
    text += moves;
    return text;
}

std::string UCCICommands::goDepth(std::int32_t depth) {
    return "go depth " + std::to_string(depth);
}

std::string UCCICommands::goTimeSecs(std::int32_t remainingTimeSecs) {
    return "go time " + std::to_string(SaturatedMilliseconds(remainingTimeSecs));
}

std::string UCCICommands::go(float moveTimeSec) {
    const float milliseconds = moveTimeSec * 1000.0f;
    return "go movetime " + ShortestFloatText(milliseconds);
}

std::string UCCICommands::go(std::int32_t whiteTime, std::int32_t blackTime) {
    return "go wtime " + std::to_string(whiteTime) + " btime " + std::to_string(blackTime);
}

}  // namespace CChess::Core
