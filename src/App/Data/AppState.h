#pragma once

#include "App/Data/IGamePanelListener.h"
#include "App/Data/IMenuPanelListener.h"
#include "App/Data/ScreenEnum.h"
#include "Platform/Core/Handle.h"

namespace App::Data {

// The screen state and the two links between the menu manager and the game manager.
class AppState {
  public:
    // The game manager; set when it is created.
    Platform::Handle<IMenuPanelListener> MenuPanelListener;
    // The menu manager; set when it is created.
    Platform::Handle<IGamePanelListener> GamePanelListener;
    bool virtualPreloadingEnabled = false;
    float virtualPreloadSecs = 4.0f;
    ScreenEnum InitialScreen = ScreenEnum::Menu;
    ScreenEnum CurrentScreen = ScreenEnum::Menu;

    bool VirtualPreloadingEnabled() const { return virtualPreloadingEnabled; }
    float VirtualPreloadSecs() const { return virtualPreloadSecs; }
};

}  // namespace App::Data
