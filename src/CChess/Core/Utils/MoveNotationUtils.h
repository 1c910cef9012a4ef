#pragma once

#include <string>
#include <string_view>

#include "CChess/Core/Data/MoveTextResult.h"
#include "CChess/Core/Data/NotationStyle.h"
#include "CChess/Core/Data/PieceColor.h"

namespace CChess::Core {

class BoardBase;

// Moves as people write them: the Chinese notation (炮二平五, 馬８進７) in simplified or traditional
// characters and WXF notation (C2=5, H8+7), in both directions, with the standard forms for two or more
// pieces of a kind on one file (前 / 後, 前 / 中 / 後, 一 二 三 ... for soldiers, the file number in place of
// the soldier when two files hold doubled soldiers; +R, R-, ++, 3+ and 33 in WXF).
//
// Files are counted from each player's own right: Red's file 1 is column i, Black's file 1 is column a.
// Red's numbers are Chinese numerals and Black's full-width digits in Chinese texts.
//
// Both directions need the board only to read it; they take it non-const because move validation
// makes trial moves (the board is left as it was).
class MoveNotationUtils {
  public:
    MoveNotationUtils() = delete;

    // The text of a legal move (coordinate form h2e2, upper case accepted) in the position on the board,
    // for the side of the piece that moves. Advisors and Elephants sharing a file are told apart by their
    // direction, as the rules of notation have it. A position with more pieces of a kind than a game can
    // have may leave no text that names the move alone: the move is then written in coordinate form,
    // which every reader accepts. A move that is not legal throws std::invalid_argument.
    static std::string MoveText(BoardBase& board, std::string_view move, NotationStyle style);

    // The legal move that `text` names for `color` on the board. Readers are lenient where it costs no
    // certainty: either Chinese character set, 士 / 仕, 象 / 相, 將 / 帥 and 卒 / 兵 for either side, Chinese
    // numerals, full-width or ASCII digits, 車前 for 前車; WXF letters in either case, N for H and B for E,
    // '.' or '=' for a move along the rank; coordinate texts (h2e2, H2-E2) in every style. A text that
    // names no legal move, or more than one, gives an empty move and the reason.
    static MoveTextResult ParseMoveText(BoardBase& board, std::string_view text, PieceColor color,
                                        NotationStyle style);

    // The style a move text looks written in: Coordinate for h2e2 / H2-E2, Chinese for any text that is not
    // plain ASCII, Wxf otherwise.
    static NotationStyle DetectStyle(std::string_view text);
};

}  // namespace CChess::Core
