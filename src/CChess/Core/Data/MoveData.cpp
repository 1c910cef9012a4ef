#include "CChess/Core/Data/MoveData.h"

#include <utility>

#include "CChess/Core/Models/Piece.h"

namespace CChess::Core {

void MoveData::ClearData() {
    fromCol = -1;
    fromRow = -1;
    toCol = -1;
    toRow = -1;
    movePiece.reset();
    capturedPiece.reset();
    isExpired = true;
}

void MoveData::SetData(std::int32_t fromColumn, std::int32_t fromRowIdx, std::int32_t toColumn,
                       std::int32_t toRowIdx, std::shared_ptr<Piece> moved, std::shared_ptr<Piece> captured) {
    fromCol = fromColumn;
    fromRow = fromRowIdx;
    toCol = toColumn;
    toRow = toRowIdx;
    movePiece = std::move(moved);
    capturedPiece = std::move(captured);
    isExpired = false;
}

}  // namespace CChess::Core
