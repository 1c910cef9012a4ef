#pragma once

namespace App::Data {

// What the menu asks of the game: implemented by the game manager.
class IMenuPanelListener {
  public:
    virtual ~IMenuPanelListener() = default;
    virtual void OnStartGame() = 0;
};

}  // namespace App::Data
