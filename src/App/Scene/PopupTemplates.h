#pragma once

#include <memory>

#include "App/Scene/UiArt.h"
#include "App/Scene/UiSounds.h"

namespace Platform {
class ResourceRegistry;
}

namespace App::Scenes {

// The templates of the game screen's popups and of the loading cover, registered by resource path.
// Their sprites are drawn once here, so that opening a popup only copies the template.
class PopupTemplates {
  public:
    PopupTemplates() = delete;

    static constexpr const char* PAUSE = "Prefabs/PopupGamePause";
    static constexpr const char* END = "Prefabs/PopupGameEnd";
    // A question with two answers (leaving a game, quitting, deleting a saved game).
    static constexpr const char* CONFIRM = "Prefabs/PopupConfirm";
    static constexpr const char* RESULT = "Prefabs/PopupGameResult";
    static constexpr const char* LOADING = "Prefabs/LoadingDelayCover";

    static void Register(Platform::ResourceRegistry& resources, const UiArt& art, const UiSounds& sounds);
};

}  // namespace App::Scenes
