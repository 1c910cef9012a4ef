#pragma once

#include "App/ComponentsUI/Popups/AnimPopup.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Handle.h"
#include "Platform/UI/Text.h"

namespace App::UI {

// The pause and end-of-game popup: game time stands still from the end of its show animation
// until one of its buttons is pressed, or until the popup goes without one (closed with its
// screen), so that no popup that is gone leaves time stopped. Only the first button pressed acts.
class PopupGamePause : public AnimPopup {
  public:
    OrvoFramework::VoidEvent OnRestart;
    OrvoFramework::VoidEvent OnResume;
    OrvoFramework::VoidEvent OnExit;
    // The end-of-game popup's extras: the result line, and Save, which keeps the popup open.
    OrvoFramework::VoidEvent OnSave;
    Platform::Handle<Platform::UI::Text> txtResult;
    Platform::Handle<Platform::GameObject> btnSave;

    void OnBtnRestartClicked();
    void OnBtnResumeClicked();
    void OnBtnHomeClicked();
    void OnBtnSaveClicked();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void FreezeTime();
    void UnFreezeTime();
    // True for the first button pressed only: the popup answers once.
    bool Answer();

    bool timeFrozen = false;
    bool answered = false;
};

}  // namespace App::UI
