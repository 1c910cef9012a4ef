#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "OrvoFramework/Common/Components/OnScreenComponent.h"
#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "OrvoFramework/UI/Components/Panels/UIPanel.h"
#include "Platform/Core/Handle.h"
#include "Platform/Tasks/Task.h"

namespace OrvoFramework::UI {

// A start-up or loading screen that advances through queued milestones between 0 and 1. Its panel
// fades in on its first frame; then each milestone above the progress reached is animated by the
// subclass's step, its callback runs, and at 1 the screen raises OnProgressCompleted and fades its
// panel out. Milestones at or below the progress already reached are skipped with their callbacks.
//
//     screen.QueueProgressToApproxLowerThird([] { LoadSettings(); });
//     screen.QueueProgressToEnd([] { OpenMenu(); });
class BaseProgressScreen : public OnScreenComponent<BaseProgressScreen> {
  public:
    static constexpr const char* LOG_TAG = "BaseProgressScreen";
    using ProgressAction = std::function<void()>;

    Platform::Handle<UIPanel> MenuPanel;
    VoidEvent OnProgressCompleted;
    float CurrentProgress = 0.0f;
    std::vector<float> progressMilestones;
    std::vector<ProgressAction> progressActions;
    int32_t currentTargetIdx = 0;

    // The first active progress screen of the scene, looked up at each call.
    static BaseProgressScreen* Instance() { return component(); }

    void QueueProgressTo(float toProgress, ProgressAction OnProgressReached = {});
    // Random targets, both ends included: 0.16-0.36, 0.4-0.7 and 0.45-0.75.
    void QueueProgressToApproxLowerThird(ProgressAction OnProgressReached = {});
    void QueueProgressToApproxMiddle(ProgressAction OnProgressReached = {});
    void QueueProgressToApproxHigherThird(ProgressAction OnProgressReached = {});
    void QueueProgressToEnd(ProgressAction OnProgressReached = {});

    // The approximate milestones draw from this source; seed it for a repeatable run.
    void SetRandomSeed(uint32_t seed) { random.seed(seed); }

  protected:
    void Awake() override;
    // Animates one step up to `toProgress`; the screen waits for it to end.
    virtual Platform::Task ProgressStepCoroutine(float toProgress) = 0;

  private:
    void RunProgress();
    Platform::Task ProgressTask();
    float RandomBetween(float low, float high);

    std::mt19937 random{std::random_device{}()};
    bool started = false;
};

}  // namespace OrvoFramework::UI
