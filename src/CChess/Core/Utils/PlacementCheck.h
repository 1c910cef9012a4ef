#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace CChess::Core {

// The board's own FEN reader takes any text (as the game's development builds rely on); readers of text
// from outside use this check first, so that a mistake is reported instead of answered on a half-empty
// board. A real placement has ten ranks of nine points, only the letters RNBAKCP / rnbakcp and the digits
// 1 to 9, and exactly one General of each colour. Ranks are named by their row: 9 (written first) to 0.
class PlacementCheck {
  public:
    PlacementCheck() = delete;

    // None for a real placement, otherwise an English sentence saying what is wrong.
    static std::optional<std::string> Problem(std::string_view placement);
};

}  // namespace CChess::Core
