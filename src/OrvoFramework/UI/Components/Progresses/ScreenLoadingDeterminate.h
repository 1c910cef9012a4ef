#pragma once

#include "OrvoFramework/UI/Components/Progresses/BaseProgressScreen.h"
#include "OrvoFramework/UI/Components/Progresses/LoadingBar.h"

namespace OrvoFramework::UI {

// A progress screen with a bar: each step animates the bar to the milestone, then pauses.
// It survives scene loads, so it can cover a scene switch.
class ScreenLoadingDeterminate : public BaseProgressScreen {
  public:
    Platform::Handle<UI::LoadingBar> LoadingBar;
    float stepDelayDuration = 0.4f;

  protected:
    void Awake() override;
    Platform::Task ProgressStepCoroutine(float toProgress) override;
};

}  // namespace OrvoFramework::UI
