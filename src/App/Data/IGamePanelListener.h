#pragma once

namespace App::Data {

// What the game asks of the menu: implemented by the menu manager.
class IGamePanelListener {
  public:
    virtual ~IGamePanelListener() = default;
    virtual void OnExitGame() = 0;
};

}  // namespace App::Data
