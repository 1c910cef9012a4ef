#include "CChess/Core/Models/Piece.h"

#include <algorithm>
#include <array>

#include "CChess/Core/Utils/EnumUtils.h"

namespace CChess::Core {
namespace {

constexpr std::array<std::string_view, 7> kClassNames{"Rook",    "Horse",  "Elephant", "Advisor",
                                                      "General", "Cannon", "Soldier"};

}  // namespace

std::string Piece::ToString() const {
    const std::int32_t kind = EnumUtils::KindIndex(*this);
    const std::string_view className = kind < 0 ? "Piece" : kClassNames[static_cast<std::size_t>(kind)];
    return EnumUtils::ToString(color) + " " + std::string(className);
}

bool Piece::IsValidArea(std::int32_t /*column*/, std::int32_t /*row*/) const {
    return true;
}

bool Piece::IsValidMovement(bool withCapture, std::int32_t startRow, std::int32_t startColumn,
                            std::int32_t endRow, std::int32_t endColumn) const {
    const Movement move{withCapture, startColumn, startRow, endColumn, endRow};
    return std::any_of(Rules.begin(), Rules.end(), [&move](const Rule& rule) { return rule.Validate(move); });
}

}  // namespace CChess::Core
