#pragma once

#include "OrvoFramework/UI/Components/Progresses/BaseProgressScreen.h"

namespace OrvoFramework::UI {

// A progress screen without a bar: each step is a plain wait of progressStepDuration of game time.
// It survives scene loads.
class ScreenLoadingIndeterminate : public BaseProgressScreen {
  public:
    float progressStepDuration = 1.0f;

  protected:
    void Awake() override;
    Platform::Task ProgressStepCoroutine(float toProgress) override;
};

}  // namespace OrvoFramework::UI
