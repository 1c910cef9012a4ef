#include "CChess/Core/Utils/EnumUtils.h"

#include "CChess/Core/Models/Pieces/Advisor.h"
#include "CChess/Core/Models/Pieces/Cannon.h"
#include "CChess/Core/Models/Pieces/Elephant.h"
#include "CChess/Core/Models/Pieces/General.h"
#include "CChess/Core/Models/Pieces/Horse.h"
#include "CChess/Core/Models/Pieces/Rook.h"
#include "CChess/Core/Models/Pieces/Soldier.h"

namespace CChess::Core {
namespace {

constexpr std::int32_t kKindsPerColor = 7;

std::int32_t KindIndexOfLetter(char upperLetter) {
    switch (upperLetter) {
        case 'R':
            return 0;
        case 'N':
            return 1;
        case 'B':
            return 2;
        case 'A':
            return 3;
        case 'K':
            return 4;
        case 'C':
            return 5;
        case 'P':
            return 6;
        default:
            return -1;
    }
}

PieceEnum EnumOf(std::int32_t kindIndex, PieceColor color) {
    const std::int32_t offset = color == PieceColor::Black ? kKindsPerColor : 0;
    return static_cast<PieceEnum>(kindIndex + 1 + offset);
}

}  // namespace

PieceColor EnumUtils::PieceColorFromPieceEnum(PieceEnum pieceEnum) {
    return static_cast<std::int32_t>(pieceEnum) > kKindsPerColor ? PieceColor::Black : PieceColor::Red;
}

PieceEnum EnumUtils::PieceEnumFromChar(char pieceChar) {
    if (pieceChar >= 'A' && pieceChar <= 'Z') {
        const std::int32_t kind = KindIndexOfLetter(pieceChar);
        return kind < 0 ? PieceEnum::None : EnumOf(kind, PieceColor::Red);
    }
    if (pieceChar >= 'a' && pieceChar <= 'z') {
        const std::int32_t kind = KindIndexOfLetter(static_cast<char>(pieceChar - 'a' + 'A'));
        return kind < 0 ? PieceEnum::None : EnumOf(kind, PieceColor::Black);
    }
    return PieceEnum::None;
}

PieceEnum EnumUtils::PieceEnumFromPiece(const std::shared_ptr<Piece>& piece) {
    if (!piece) {
        return PieceEnum::None;
    }
    return PieceEnumFromPiece(*piece);
}

PieceEnum EnumUtils::PieceEnumFromPiece(const Piece& piece) {
    const std::int32_t kind = KindIndex(piece);
    if (kind < 0) {
        return PieceEnum::None;
    }
    return EnumOf(kind, piece.Color());
}

std::int32_t EnumUtils::KindIndex(const Piece& piece) {
    if (dynamic_cast<const Rook*>(&piece)) {
        return 0;
    }
    if (dynamic_cast<const Horse*>(&piece)) {
        return 1;
    }
    if (dynamic_cast<const Elephant*>(&piece)) {
        return 2;
    }
    if (dynamic_cast<const Advisor*>(&piece)) {
        return 3;
    }
    if (dynamic_cast<const General*>(&piece)) {
        return 4;
    }
    if (dynamic_cast<const Cannon*>(&piece)) {
        return 5;
    }
    if (dynamic_cast<const Soldier*>(&piece)) {
        return 6;
    }
    return -1;
}

PieceColor EnumUtils::Opponent(PieceColor color) {
    return color == PieceColor::Red ? PieceColor::Black : PieceColor::Red;
}

std::string EnumUtils::ToString(PieceColor color) {
    switch (color) {
        case PieceColor::Red:
            return "Red";
        case PieceColor::Black:
            return "Black";
    }
    return std::to_string(static_cast<std::int32_t>(color));
}

std::string EnumUtils::ToString(MoveValidateEnum verdict) {
    switch (verdict) {
        case MoveValidateEnum::LegalMove:
            return "LegalMove";
        case MoveValidateEnum::InvalidMove:
            return "InvalidMove";
        case MoveValidateEnum::SuicideMove:
            return "SuicideMove";
    }
    return std::to_string(static_cast<std::int32_t>(verdict));
}

}  // namespace CChess::Core
