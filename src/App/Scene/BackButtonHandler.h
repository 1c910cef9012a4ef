#pragma once

#include <functional>
#include <memory>

#include "App/Data/AppState.h"
#include "App/Managers/GameUIManager.h"
#include "App/Managers/MenuManager.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"

namespace App::Scenes {

// The phone's back button (Escape on the desktop): in a game it opens the pause popup (or the
// end-of-game popup once the game is over) unless a popup is already open; on the settings screen
// closes an open drop-down list, else goes back to the menu. A consent form on screen takes it
// first (its options page goes back); then what lies over the screens and is not theirs (a list, a
// review) answers it through `takeBack`.
class BackButtonHandler : public Platform::Component {
  public:
    std::shared_ptr<Data::AppState> AppState;
    Platform::Handle<Managers::MenuManager> menu;
    Platform::Handle<Managers::GameUIManager> gameUI;
    // Asked first on each press; true when it has dealt with it (the screens then do nothing).
    std::function<bool()> takeBack;

  protected:
    void Update() override;

  private:
    bool CloseOpenList();
};

}  // namespace App::Scenes
