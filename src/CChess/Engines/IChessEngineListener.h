#pragma once

#include <string>

#include "CChess/Core/Data/PieceColor.h"

namespace CChess::Engine {

// The events the engine driver raises on the frame loop, in slot order.
class IChessEngineListener {
  public:
    virtual ~IChessEngineListener() = default;

    // Every reply, before it is classified.
    virtual void OnEngineMsgReceived(const std::string& msg) = 0;
    virtual void OnNewGame(Core::PieceColor startColor) = 0;
    virtual void OnBestMoveFound(const std::string& bestmove, Core::PieceColor activeColor) = 0;
    // An ordinary move was accepted; nextColor is the side now to move.
    virtual void OnMoveMade(Core::PieceColor nextColor) = 0;
    // activeColor made the repeating move; perpetualLose is true when that side is the offender.
    virtual void OnPerpetualMove(Core::PieceColor activeColor, bool perpetualLose) = 0;
    // isPerpetualMove: a repetition without offender; false for a draw by rule.
    virtual void OnMoveDraw(bool isPerpetualMove) = 0;
    virtual void OnMoveInCheck() = 0;
    virtual void OnMoveIllegal() = 0;
};

}  // namespace CChess::Engine
