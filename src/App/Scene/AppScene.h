#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/ComponentsUI/Buttons/ToggleButtonSwitch.h"
#include "App/ComponentsUI/Others/GameHudCues.h"
#include "App/Managers/GameUIManager.h"
#include "App/Managers/MenuManager.h"
#include "App/Managers/MenuSettings.h"
#include "App/Scene/UiArt.h"
#include "App/Utils/GameBoardBuilder.h"
#include "Platform/Core/Handle.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Dropdown.h"

namespace Platform {
class Runtime;
}

namespace App::Scenes {

// Handles to what a player touches, for the program, the tests and the screenshots.
struct AppSceneHandles {
    Utils::GameBoardScene game;
    Platform::Handle<Managers::MenuManager> menu;
    Platform::Handle<Managers::MenuSettings> settings;
    Platform::Handle<Managers::GameUIManager> gameUI;
    Platform::Handle<Platform::UI::Button> btnStart;
    Platform::Handle<Platform::UI::Button> btnSettings;
    Platform::Handle<Platform::UI::Button> btnSettingsDone;
    Platform::Handle<Platform::UI::Button> btnPause;
    Platform::Handle<Platform::UI::Button> btnUndo;
    Platform::Handle<Platform::UI::Dropdown> redDropdown;
    Platform::Handle<Platform::UI::Dropdown> blackDropdown;
    Platform::Handle<Platform::UI::Dropdown> timeDropdown;
    Platform::Handle<UI::ToggleButtonSwitch> soundToggle;
    // Shown on the settings screen only where the region asks for consent to ads.
    Platform::Handle<Platform::UI::Button> btnPrivacyOptions;
    Platform::Handle<Platform::GameObject> popupsParent;
    Platform::Handle<UI::GameHudCues> cues;
    std::shared_ptr<UiArt> art;
};

// The app's one scene, built in code the way an authoring tool lays it out: the board and its
// controllers, and on a canvas fitted to the safe area the menu, game and settings screens, the
// game screen's controls and the popups' parent.
class AppScene {
  public:
    AppScene() = delete;

    struct Options {
        // A language code ("en", "zh-Hans", "zh-Hant") or a locale; none: the device's language.
        std::optional<std::string> language;
    };

    // Registers the app's resources with the runtime and builds the scene into its current scene.
    static AppSceneHandles Build(Platform::Runtime& runtime, const Options& options);
    static AppSceneHandles Build(Platform::Runtime& runtime) { return Build(runtime, Options{}); }
};

}  // namespace App::Scenes
