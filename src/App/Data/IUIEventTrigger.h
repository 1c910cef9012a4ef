#pragma once

namespace App::Data {

// The in-game UI's requests, in slot order: implemented by the game manager.
class IUIEventTrigger {
  public:
    virtual ~IUIEventTrigger() = default;
    virtual void OnBtnRestartTriggered() = 0;
    virtual void OnBtnExitTriggered() = 0;
    virtual void OnBtnUndoMoveTriggered() = 0;
    // Restart or Home was chosen: the game stops at once (clocks, turn loop, engine reports), before
    // the interstitial that comes first; OnBtnRestartTriggered or OnBtnExitTriggered follows once
    // it has closed and carries the choice out.
    virtual void OnLeaveGameChosen() = 0;
};

}  // namespace App::Data
