#include "CChess/Core/Utils/PlacementCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "CChess/Core/Data/PieceEnum.h"
#include "CChess/Core/Models/BoardBase.h"
#include "CChess/Core/Utils/EnumUtils.h"
#include "CChess/Core/Utils/TextExcerpt.h"

namespace CChess::Core {
namespace {

// Width of one rank, or none when it holds a character that is neither a piece letter nor a digit 1 to 9.
// Counts the Generals it meets.
std::optional<std::int32_t> RankWidth(std::string_view rank, std::array<int, 2>& generals) {
    std::int32_t width = 0;
    for (const char c : rank) {
        if (c >= '1' && c <= '9') {
            width += c - '0';
            continue;
        }
        const PieceEnum piece = EnumUtils::PieceEnumFromChar(c);
        if (piece == PieceEnum::None) {
            return std::nullopt;
        }
        generals[0] += piece == PieceEnum::RedGeneral ? 1 : 0;
        generals[1] += piece == PieceEnum::BlackGeneral ? 1 : 0;
        ++width;
    }
    return width;
}

}  // namespace

std::optional<std::string> PlacementCheck::Problem(std::string_view placement) {
    const auto ranks = static_cast<std::int32_t>(std::count(placement.begin(), placement.end(), '/')) + 1;
    if (ranks != BoardBase::BOARD_ROW_COUNT) {
        return "the placement has " + std::to_string(ranks) + " ranks, not 10";
    }
    std::array<int, 2> generals{0, 0};
    std::int32_t row = BoardBase::BOARD_ROW_COUNT - 1;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = placement.find('/', start);
        const std::string_view rank =
            placement.substr(start, slash == std::string_view::npos ? slash : slash - start);
        const std::optional<std::int32_t> width = RankWidth(rank, generals);
        if (!width) {
            return "row " + std::to_string(row) + " " + TextExcerpt::Quote(rank) +
                   " has a character that is neither a piece letter nor a digit 1 to 9";
        }
        if (*width != BoardBase::BOARD_COLUMN_COUNT) {
            return "row " + std::to_string(row) + " " + TextExcerpt::Quote(rank) + " is " +
                   std::to_string(*width) + " points wide, not 9";
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
        --row;
    }
    if (generals[0] != 1 || generals[1] != 1) {
        return "a position needs exactly one General (K, k) of each colour";
    }
    return std::nullopt;
}

}  // namespace CChess::Core
