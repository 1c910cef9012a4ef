#pragma once

#include "App/ComponentsUI/Popups/AnimPopup.h"

namespace App::UI {

// The pause and end-of-game popup: game time stands still from the end of its show animation
// until one of its buttons is pressed.
class PopupGamePause : public AnimPopup {
  public:
    OrvoFramework::VoidEvent OnRestart;
    OrvoFramework::VoidEvent OnResume;
    OrvoFramework::VoidEvent OnExit;

    void OnBtnRestartClicked();
    void OnBtnResumeClicked();
    void OnBtnHomeClicked();

  protected:
    void Awake() override;

  private:
    void FreezeTime();
    void UnFreezeTime();
};

}  // namespace App::UI
