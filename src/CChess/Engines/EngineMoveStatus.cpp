#include "CChess/Engines/EngineMoveStatus.h"

#include "CChess/Core/Utils/EngineConstants.h"
#include "MoveStatus.h"

namespace CChess::Engine {

// The rules core's copy of the flags must say what the linked engine sends.
namespace Flags = chuhe::ucci;
static_assert(Core::EngineConstants::MOVE_NORMAL == Flags::kMoveNormal);
static_assert(Core::EngineConstants::MOVE_CAPTURE == Flags::kMoveCapture);
static_assert(Core::EngineConstants::MOVE_CHECK == Flags::kMoveCheck);
static_assert(Core::EngineConstants::MOVE_MATE == Flags::kMoveMate);
static_assert(Core::EngineConstants::MOVE_PERPETUAL == Flags::kMovePerpetual);
static_assert(Core::EngineConstants::MOVE_PERPETUAL_WIN == Flags::kMovePerpetualWin);
static_assert(Core::EngineConstants::MOVE_PERPETUAL_LOSS == Flags::kMovePerpetualLoss);
static_assert(Core::EngineConstants::MOVE_DRAW == Flags::kMoveDraw);
static_assert(Core::EngineConstants::MOVE_INCHECK == Flags::kMoveInCheck);
static_assert(Core::EngineConstants::MOVE_ILLEGAL == Flags::kMoveIllegal);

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
