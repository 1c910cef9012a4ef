#include "OrvoFramework/UI/Components/Progresses/ScreenLoadingIndeterminate.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Runtime/Time.h"
#include "Platform/Tasks/WaitForFrames.h"

namespace OrvoFramework::UI {

void ScreenLoadingIndeterminate::Awake() {
    BaseProgressScreen::Awake();
    scene().KeepAcrossLoads(gameObject());
}

Platform::Task ScreenLoadingIndeterminate::ProgressStepCoroutine(float /*toProgress*/) {
    float t = 0.0f;
    while (t < progressStepDuration) {
        co_await Platform::WaitForFrames{1};
        t += Platform::Time::DeltaTime();
    }
}

}  // namespace OrvoFramework::UI
