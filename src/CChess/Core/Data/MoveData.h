#pragma once

#include <cstdint>
#include <memory>

namespace CChess::Core {

class Piece;

// The record of one made move, owned by the board (one per colour) and rewritten in place. It keeps the
// captured piece alive so that taking the move back restores the very same object.
class MoveData {
  public:
    MoveData() = default;

    void ClearData();
    void SetData(std::int32_t fromColumn, std::int32_t fromRowIdx, std::int32_t toColumn,
                 std::int32_t toRowIdx, std::shared_ptr<Piece> moved, std::shared_ptr<Piece> captured);

    std::int32_t FromCol() const { return fromCol; }
    std::int32_t FromRow() const { return fromRow; }
    std::int32_t ToCol() const { return toCol; }
    std::int32_t ToRow() const { return toRow; }
    const std::shared_ptr<Piece>& MovePiece() const { return movePiece; }
    const std::shared_ptr<Piece>& CapturedPiece() const { return capturedPiece; }
    bool IsExpired() const { return isExpired; }
    void IsExpired(bool expired) { isExpired = expired; }

  private:
    std::int32_t fromCol = -1;
    std::int32_t fromRow = -1;
    std::int32_t toCol = -1;
    std::int32_t toRow = -1;
    std::shared_ptr<Piece> movePiece;
    std::shared_ptr<Piece> capturedPiece;
    bool isExpired = true;
};

}  // namespace CChess::Core
