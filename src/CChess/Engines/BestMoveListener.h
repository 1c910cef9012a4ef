#pragma once

#include <string>

#include "CChess/Core/Data/PieceColor.h"
#include "CChess/Engines/IChessEngineListener.h"

namespace CChess::Engine {

// The receiver of a search asked for someone other than the game (a hint): only the search's end is
// its business, a best move or none; the game's events never reach it.
class BestMoveListener : public IChessEngineListener {
  public:
    // The search ended without a move (the engine gives none in a position without a legal move or
    // one already drawn, and none when it is told to stop): nothing more comes of it.
    virtual void OnNoBestMove() = 0;

    void OnEngineMsgReceived(const std::string& /*msg*/) override {}
    void OnNewGame(Core::PieceColor /*startColor*/) override {}
    void OnMoveMade(Core::PieceColor /*nextColor*/) override {}
    void OnPerpetualMove(Core::PieceColor /*activeColor*/, bool /*perpetualLose*/) override {}
    void OnMoveDraw(bool /*isPerpetualMove*/) override {}
    void OnMoveInCheck() override {}
    void OnMoveIllegal() override {}
};

}  // namespace CChess::Engine
