#include "App/ComponentsUI/Popups/PopupGamePause.h"

#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "Platform/Runtime/Time.h"

namespace App::UI {

void PopupGamePause::Awake() {
    OnPopupShownListener.AddListener(*this, &PopupGamePause::FreezeTime);
}

void PopupGamePause::OnDestroy() {
    if (timeFrozen) {
        UnFreezeTime();
    }
}

void PopupGamePause::OnBtnRestartClicked() {
    if (!Answer()) {
        return;
    }
    UnFreezeTime();
    OnRestart.Invoke();
}

void PopupGamePause::OnBtnResumeClicked() {
    if (!Answer()) {
        return;
    }
    UnFreezeTime();
    OnResume.Invoke();
}

void PopupGamePause::OnBtnHomeClicked() {
    if (!Answer()) {
        return;
    }
    UnFreezeTime();
    OnExit.Invoke();
}

void PopupGamePause::OnBtnSaveClicked() {
    // Save answers nothing: the popup stays open and its other buttons still work.
    OnSave.Invoke();
}

bool PopupGamePause::Answer() {
    // Two buttons pressed at once (the press animations overlap) would restart and leave together.
    if (answered) {
        return false;
    }
    answered = true;
    return true;
}

void PopupGamePause::FreezeTime() {
    OrvoFramework::LogUtils::Log("Freeze time");
    Platform::Time::SetTimeScale(0.0f);
    timeFrozen = true;
}

void PopupGamePause::UnFreezeTime() {
    OrvoFramework::LogUtils::Log("UnFreezeTime time");
    Platform::Time::SetTimeScale(1.0f);
    timeFrozen = false;
}

}  // namespace App::UI
