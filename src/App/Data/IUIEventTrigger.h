#pragma once

namespace App::Data {

// The in-game UI's requests, in slot order: implemented by the game manager.
class IUIEventTrigger {
  public:
    virtual ~IUIEventTrigger() = default;
    virtual void OnBtnRestartTriggered() = 0;
    virtual void OnBtnExitTriggered() = 0;
    virtual void OnBtnUndoMoveTriggered() = 0;
};

}  // namespace App::Data
