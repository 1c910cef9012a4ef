#include "CChess/Engines/EngineMoveStatus.h"

#include "CChess/Core/Utils/EngineConstants.h"

namespace CChess::Engine {

using Core::EngineConstants;
using Core::PieceColor;

void RaiseMoveStatusEvent(std::int32_t status, PieceColor& activeColor, bool& isUndoMove,
                          IChessEngineListener* listener) {
    if (status == EngineConstants::MOVE_INCHECK) {
        if (listener) {
            listener->OnMoveInCheck();
        }
    } else if (status == EngineConstants::MOVE_ILLEGAL) {
        if (listener) {
            listener->OnMoveIllegal();
        }
    } else if (status >= EngineConstants::MOVE_DRAW) {
        if (listener) {
            listener->OnMoveDraw(false);
        }
    } else if (status >= EngineConstants::MOVE_PERPETUAL_LOSS) {
        if (listener) {
            listener->OnPerpetualMove(activeColor, true);
        }
    } else if (status >= EngineConstants::MOVE_PERPETUAL_WIN) {
        if (listener) {
            listener->OnPerpetualMove(activeColor, false);
        }
    } else if (status >= EngineConstants::MOVE_PERPETUAL) {
        if (listener) {
            listener->OnMoveDraw(true);
        }
    } else if (isUndoMove) {
        isUndoMove = false;
    } else {
        activeColor = activeColor == PieceColor::Red ? PieceColor::Black : PieceColor::Red;
        if (listener) {
            listener->OnMoveMade(activeColor);
        }
    }
}

}  // namespace CChess::Engine
