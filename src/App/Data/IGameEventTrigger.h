#pragma once

#include "CChess/Core/Data/PieceColor.h"

namespace App::Data {

// The game's events for the in-game UI, in slot order: implemented by the in-game UI.
class IGameEventTrigger {
  public:
    virtual ~IGameEventTrigger() = default;
    virtual void OnGameInit() = 0;
    virtual void OnGameNew() = 0;
    virtual void OnGameWin(CChess::Core::PieceColor winColor) = 0;
    virtual void OnGameDraw() = 0;
    virtual void OnUndoMoveEnabled(bool enabled) = 0;
};

}  // namespace App::Data
