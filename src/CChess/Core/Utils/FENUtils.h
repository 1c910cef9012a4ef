#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "CChess/Core/Data/PieceColor.h"

namespace CChess::Core {

// Game FEN texts: the placement field, a space, and w or b. Fields are split on single spaces and not
// trimmed, so two spaces in a row make an empty field. Too few fields throw std::out_of_range.
class FENUtils {
  public:
    FENUtils() = delete;

    static constexpr std::string_view DEFAULT_START_POS_FEN =
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR";

    // The clock and move number are accepted for the usual signature and not written.
    static std::string GameFEN(std::string_view positionFen, PieceColor activeColor,
                               std::int32_t halfMoveClock, std::int32_t fullMoveNumber);
    // The placement field: the text before the first space, or the whole text.
    static std::string PositionFEN(std::string_view fullFen);
    // Black only for a second field reading b or B.
    static PieceColor ActivePieceColor(std::string_view fen);
    // The fifth field as a decimal integer; std::invalid_argument when it is not one.
    static std::int32_t HalfmoveClock(std::string_view fen);

  private:
    static std::string ActiveColor(std::string_view fen);
};

}  // namespace CChess::Core
