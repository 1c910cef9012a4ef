// Feeds arbitrary text to every reader of square, move, piece and FEN texts. Texts that are too short
// or fields that are not numbers raise standard exceptions, which are caught; nothing else may escape.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/FENUtils.h"
#include "CChess/Core/Utils/NotationUtils.h"

namespace {

using CChess::Core::EnumUtils;
using CChess::Core::FENUtils;
using CChess::Core::NotationUtils;

template <class Operation>
void Tolerating(Operation operation) {
    try {
        operation();
    } catch (const std::out_of_range&) {
    } catch (const std::invalid_argument&) {
    }
}

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void ReadSquares(std::string_view text) {
    Tolerating([&] {
        const std::int32_t column = NotationUtils::ColumnIndex(text);
        Require(column >= -1 && column <= 8);
    });
    Tolerating([&] {
        const std::int32_t row = NotationUtils::RowIndex(text);
        Require(row >= -1 && row <= 9);
    });
    Tolerating([&] {
        const auto [from, to] = NotationUtils::SplitMoveString(text);
        Require(NotationUtils::MoveString(from, to) == text.substr(0, 4));
    });
    if (!text.empty()) {
        const std::int32_t column = NotationUtils::ColumnIndex(text[0]);
        Tolerating(
            [&] { Require(NotationUtils::ColumnIndex(NotationUtils::BoardPos(column, 0)) == column); });
        (void)EnumUtils::PieceEnumFromChar(text[0]);
    }
}

void ReadFen(std::string_view text) {
    const std::string placement = FENUtils::PositionFEN(text);
    Require(placement.find(' ') == std::string::npos);
    Tolerating([&] { (void)FENUtils::ActivePieceColor(text); });
    Tolerating([&] { (void)FENUtils::HalfmoveClock(text); });
    Tolerating([&] { (void)FENUtils::GameFEN(placement, FENUtils::ActivePieceColor(text), 0, 1); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadSquares(text);
    ReadFen(text);
    return 0;
}
