#pragma once

#include <functional>
#include <string>

#include "App/Scene/AppScene.h"
#include "Platform/Core/Component.h"
#include "Platform/Tasks/Task.h"

namespace App::Scenes {

// Leads the app to one screen for a screenshot (`cchess --show NAME --screenshot FILE`): it waits
// for the loading cover, goes where a player would go, calls `capture` once the screen has
// settled and then `quit`. Games for the pictures are played by the computer at level 1; the
// finished game starts from a position with a mate in one (development builds only).
class ScreenshotDirector : public Platform::Component {
  public:
    enum class Shot { Menu, Settings, Game, Pause, Result, End };

    // The names of --show, in the order of Shot; nullopt for anything else.
    static std::optional<Shot> Parse(const std::string& name);
    static constexpr const char* NAMES = "menu|settings|game|pause|result|end";
    // A returning user who consented already (the consent form is not in the pictures).
    static void StoreConsent();

    Shot shot = Shot::Menu;
    AppSceneHandles scene;
    std::function<void()> capture;
    std::function<void()> quit;

  protected:
    void Start() override;

  private:
    Platform::Task Direct();
    Platform::Task PlayGame(bool finished);
};

}  // namespace App::Scenes
