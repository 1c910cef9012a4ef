#include "CChess/Core/Utils/FENUtils.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "CChess/Core/Utils/NotationUtils.h"

namespace CChess::Core {
namespace {

// The field at `index` (0-based) of a text split on single spaces.
std::string_view Field(std::string_view text, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t space = text.find(' ', start);
        if (space == std::string_view::npos) {
            throw std::out_of_range("FENUtils: the text has only " + std::to_string(i + 1) + " field(s)");
        }
        start = space + 1;
    }
    const std::size_t end = text.find(' ', start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::int32_t ParseDecimal(std::string_view field) {
    std::string_view digits = field;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        throw std::out_of_range("FENUtils::HalfmoveClock: '" + std::string(field) + "' is out of range");
    }
    // A lone sign, or a sign before a minus, is not a number.
    const bool signTwice = digits.size() != field.size() && !digits.empty() && digits.front() == '-';
    if (error != std::errc{} || end != digits.data() + digits.size() || signTwice) {
        throw std::invalid_argument("FENUtils::HalfmoveClock: '" + std::string(field) +
                                    "' is not a decimal integer");
    }
    return value;
}

}  // namespace

std::string FENUtils::GameFEN(std::string_view positionFen, PieceColor activeColor,
                              std::int32_t /*halfMoveClock*/, std::int32_t /*fullMoveNumber*/) {
    std::string text(positionFen);
    text += ' ';
    text += NotationUtils::ColorChar(activeColor);
    return text;
}

std::string FENUtils::PositionFEN(std::string_view fullFen) {
    return std::string(Field(fullFen, 0));
}

std::string FENUtils::ActiveColor(std::string_view fen) {
    return std::string(Field(fen, 1));
}

PieceColor FENUtils::ActivePieceColor(std::string_view fen) {
    const std::string active = ActiveColor(fen);
    return (active == "b" || active == "B") ? PieceColor::Black : PieceColor::Red;
}

std::int32_t FENUtils::HalfmoveClock(std::string_view fen) {
    return ParseDecimal(Field(fen, 4));
}

}  // namespace CChess::Core
