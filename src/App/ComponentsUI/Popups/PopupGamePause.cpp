#include "App/ComponentsUI/Popups/PopupGamePause.h"

#include "OrvoFramework/Common/Utils/LogUtils.h"
#include "Platform/Runtime/Time.h"

namespace App::UI {

void PopupGamePause::Awake() {
    OnPopupShownListener.AddListener(*this, &PopupGamePause::FreezeTime);
}

void PopupGamePause::OnBtnRestartClicked() {
    UnFreezeTime();
    OnRestart.Invoke();
}

void PopupGamePause::OnBtnResumeClicked() {
    UnFreezeTime();
    OnResume.Invoke();
}

void PopupGamePause::OnBtnHomeClicked() {
    UnFreezeTime();
    OnExit.Invoke();
}

void PopupGamePause::OnBtnSaveClicked() {
    OnSave.Invoke();
}

void PopupGamePause::FreezeTime() {
    OrvoFramework::LogUtils::Log("Freeze time");
    Platform::Time::SetTimeScale(0.0f);
}

void PopupGamePause::UnFreezeTime() {
    OrvoFramework::LogUtils::Log("UnFreezeTime time");
    Platform::Time::SetTimeScale(1.0f);
}

}  // namespace App::UI
