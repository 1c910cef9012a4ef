#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "CChess/Core/Data/MoveValidateEnum.h"
#include "CChess/Core/Data/PieceColor.h"
#include "CChess/Core/Data/PieceEnum.h"

namespace CChess::Core {

class Piece;

// Conversions between piece letters, piece objects, PieceEnum values and the names used in messages.
class EnumUtils {
  public:
    EnumUtils() = delete;

    // Black above 7, Red otherwise (None included).
    static PieceColor PieceColorFromPieceEnum(PieceEnum pieceEnum);
    // Case-sensitive piece letter of a position text (K is a Red General, k a Black one); None otherwise.
    static PieceEnum PieceEnumFromChar(char pieceChar);
    // None for a null piece.
    static PieceEnum PieceEnumFromPiece(const std::shared_ptr<Piece>& piece);
    static PieceEnum PieceEnumFromPiece(const Piece& piece);

    // 0 to 6 in the order Rook, Horse, Elephant, Advisor, General, Cannon, Soldier; -1 for any other kind.
    static std::int32_t KindIndex(const Piece& piece);

    static PieceColor Opponent(PieceColor color);

    // Names as messages write them: Red, Black; LegalMove, InvalidMove, SuicideMove. A value outside the
    // enumeration is written as its number.
    static std::string ToString(PieceColor color);
    static std::string ToString(MoveValidateEnum verdict);
};

}  // namespace CChess::Core
