#pragma once

#include <cstdint>

namespace CChess::Core {

// The displacement a piece's rules judge. X is always the column and Y always the row.
struct Movement {
    bool WithCapture = false;
    std::int32_t StartX = 0;
    std::int32_t StartY = 0;
    std::int32_t EndX = 0;
    std::int32_t EndY = 0;
};

}  // namespace CChess::Core
