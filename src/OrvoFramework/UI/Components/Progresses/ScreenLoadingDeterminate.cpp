#include "OrvoFramework/UI/Components/Progresses/ScreenLoadingDeterminate.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Tasks/WaitForSeconds.h"

namespace OrvoFramework::UI {

void ScreenLoadingDeterminate::Awake() {
    BaseProgressScreen::Awake();
    scene().KeepAcrossLoads(gameObject());
}

Platform::Task ScreenLoadingDeterminate::ProgressStepCoroutine(float toProgress) {
    if (LoadingBar) co_await LoadingBar->AnimProgress(toProgress);
    co_await Platform::WaitForSeconds{stepDelayDuration};
}

}  // namespace OrvoFramework::UI
