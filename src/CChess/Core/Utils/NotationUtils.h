#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "CChess/Core/Data/BoardPos.h"
#include "CChess/Core/Data/PieceColor.h"

namespace CChess::Core {

class Piece;

// Text forms of points (e0), moves (h2e2), colours (w, b) and piece letters. Indexing beyond a text or a
// table throws std::out_of_range; unknown characters read as -1 and are left to the caller to notice.
class NotationUtils {
  public:
    NotationUtils() = delete;

    static constexpr std::array<char, 9> COLUMN_LETTERS{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'};
    static constexpr std::array<char, 2> COLOR_LETTERS{'w', 'b'};
    static constexpr std::array<char, 7> PIECE_LETTERS{'r', 'n', 'b', 'a', 'k', 'c', 'p'};

    // Square text of a point; the row is written as given, even off the board (a10, a-1).
    static std::string BoardPos(std::int32_t columnIdx, std::int32_t rowIdx);

    // Column of a square text, its first character lower-cased; -1 for a letter outside a to i.
    static std::int32_t ColumnIndex(std::string_view posNotation);
    // Column of one letter as it is: upper case is not a column letter here.
    static std::int32_t ColumnIndex(char columnLetter);

    // Row of a square text: the digit value of its second character, -1 for a non-digit. Further
    // characters are ignored, so a10 reads as row 1.
    static std::int32_t RowIndex(std::string_view posNotation);
    static constexpr std::int32_t RowIndex(std::int32_t rowNumber) { return rowNumber; }

    // Source and target square texts of a move text; characters after the fourth are ignored.
    static std::pair<std::string, std::string> SplitMoveString(std::string_view moveStr);

    static std::string MoveString(const Core::BoardPos& fromBoardPos, const Core::BoardPos& toBoardPos);
    static std::string MoveString(std::string_view fromSquare, std::string_view toSquare);

    static char ColorChar(PieceColor color);
    // The kind's letter, upper case for Red and lower case for Black.
    static char PieceChar(const Piece& piece);
};

}  // namespace CChess::Core
