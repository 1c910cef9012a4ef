#pragma once

#include <string>

#include "CChess/Core/Data/MoveValidation.h"
#include "CChess/Core/Data/PieceColor.h"

namespace App::Components {

// The board view's events, in slot order. The board view raises only the first three.
class IBoardListener {
  public:
    virtual ~IBoardListener() = default;
    // A human's second touch has started a move.
    virtual void OnPieceMoveBegin() = 0;
    // A legal move was applied to the rules board and its animation has finished.
    virtual void OnPieceMoveComplete(const std::string& move) = 0;
    // The rules board refused the move; nothing changed.
    virtual void OnPieceMoveFailed(const CChess::Core::MoveValidation& moveValidate) = 0;
    virtual void OnPieceCaptured(CChess::Core::PieceColor capturedColor) = 0;
    virtual void OnChecked(CChess::Core::PieceColor checkedTeam) = 0;
};

}  // namespace App::Components
