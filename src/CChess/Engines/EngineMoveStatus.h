#pragma once

#include <cstdint>

#include "CChess/Core/Data/PieceColor.h"
#include "CChess/Engines/IChessEngineListener.h"

namespace CChess::Engine {

// What the engine's move status means to the game, first match wins: a rejection, a draw by rule, a
// perpetual ruling, a repetition draw, the reply to an undo (no event), or an ordinary move that passes
// the turn. `activeColor` and `isUndoMove` change whether or not a listener is given, as the driver's
// own idea of the game must follow the engine's.
void RaiseMoveStatusEvent(std::int32_t status, Core::PieceColor& activeColor, bool& isUndoMove,
                          IChessEngineListener* listener);

}  // namespace CChess::Engine
