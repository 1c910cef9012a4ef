#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace CChess::Core {

// One point of the board, stored row first. Values are not range-checked: UNKNOWN (-1, -1) stands for
// "no point at all" and callers build off-board values on purpose when they probe.
struct BoardPos {
    std::int32_t row;
    std::int32_t column;

    static const BoardPos UNKNOWN;

    constexpr BoardPos(std::int32_t rowIdx, std::int32_t columnIdx) : row(rowIdx), column(columnIdx) {}

    // The square text (e0), or "UNKNOWN BoardPos" for UNKNOWN.
    std::string Notation() const;
    std::string ToString() const { return Notation(); }

    constexpr bool IsEqual(const BoardPos& pos) const { return row == pos.row && column == pos.column; }
    // Only UNKNOWN itself is meaningless; a value with a single -1 still names something.
    constexpr bool HasMean() const { return !(row == -1 && column == -1); }
    // Differences in 64 bits: any two 32-bit points may be compared without overflow.
    constexpr bool IsNeighbor(const BoardPos& boardPos) const {
        const std::int64_t dRow = std::int64_t{row} - boardPos.row;
        const std::int64_t dColumn = std::int64_t{column} - boardPos.column;
        return (dRow == 0 && (dColumn == 1 || dColumn == -1)) || (dColumn == 0 && (dRow == 1 || dRow == -1));
    }

    friend constexpr bool operator==(const BoardPos& a, const BoardPos& b) { return a.IsEqual(b); }
};

inline constexpr BoardPos BoardPos::UNKNOWN{-1, -1};

}  // namespace CChess::Core

template <>
struct std::hash<CChess::Core::BoardPos> {
    std::size_t operator()(const CChess::Core::BoardPos& pos) const noexcept {
        const auto packed = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pos.row)) << 32) |
                            static_cast<std::uint32_t>(pos.column);
        return std::hash<std::uint64_t>{}(packed);
    }
};
