#pragma once

#include <functional>

#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Tasks/WaitUntil.h"
#include "Platform/Tweens/Ease.h"
#include "Platform/Tweens/Tween.h"
#include "Platform/UI/Slider.h"

namespace OrvoFramework::UI {

// A progress bar over a slider whose value is the progress (0 to 1). It starts at 0 on its first
// frame; animated steps use `easing`, and every value shown is reported by OnProgressUpdated.
class LoadingBar : public Platform::Component {
  public:
    Platform::Handle<Platform::UI::Slider> slider;
    float stepDuration = 0.08f;
    Platform::Ease easing = Platform::Ease::OutQuart;
    VoidEvent OnStart;
    FloatEvent OnProgressUpdated;

    void SetProgress(float progress);
    float Progress() const;
    // From the bar's current value to `to`; a task waits for it with co_await.
    Platform::WaitUntil AnimProgress(float to, float durationSecs);
    Platform::WaitUntil AnimProgress(float to) { return AnimProgress(to, stepDuration); }
    // From 0 to 1 after `delay` seconds, then OnLoadCompleted.
    Platform::Tween AnimProgressToEnd(float delay, float durationSecs,
                                      std::function<void()> OnLoadCompleted = {});

  protected:
    void Start() override;
};

}  // namespace OrvoFramework::UI
