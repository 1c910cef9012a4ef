#include "OrvoFramework/UI/Components/Progresses/LoadingBar.h"

#include <memory>

#include "Platform/Tweens/Tweens.h"

namespace OrvoFramework::UI {

void LoadingBar::Start() {
    OnStart.Invoke();
    SetProgress(0.0f);
}

void LoadingBar::SetProgress(float progress) {
    if (slider) slider->SetValue(progress);
    OnProgressUpdated.Invoke(progress);
}

float LoadingBar::Progress() const {
    return slider ? slider->value() : 0.0f;
}

Platform::WaitUntil LoadingBar::AnimProgress(float to, float durationSecs) {
    LoadingBar* self = this;  // the tween dies with this bar
    Platform::Tween tween =
        Platform::Tweens::To([self] { return self->Progress(); },
                             [self](float value) { self->SetProgress(value); }, to, durationSecs);
    tween.SetEase(easing).SetTarget(*this);
    return tween.WaitForCompletion();
}

Platform::Tween LoadingBar::AnimProgressToEnd(float delay, float durationSecs,
                                              std::function<void()> OnLoadCompleted) {
    LoadingBar* self = this;
    auto shown = std::make_shared<float>(0.0f);
    Platform::Tween tween = Platform::Tweens::To([shown] { return *shown; },
                                                 [self, shown](float value) {
                                                     *shown = value;
                                                     self->SetProgress(value);
                                                 },
                                                 1.0f, durationSecs);
    tween.SetEase(easing).SetDelay(delay).SetTarget(*this);
    if (OnLoadCompleted) tween.OnComplete(std::move(OnLoadCompleted));
    return tween;
}

}  // namespace OrvoFramework::UI
