#pragma once

#include <functional>

#include "Platform/Tweens/Sequence.h"
#include "Platform/Tweens/Tween.h"

namespace Platform::UI {
class CanvasGroup;
class RectTransform;
}  // namespace Platform::UI

namespace OrvoUI::Animations {

// Tweens every screen of the family shares. Each returns the tween it started; the tween stops
// with the node it animates.
class Animations {
  public:
    // Alpha from where it is to 1; at the end the group becomes interactive and blocks touches,
    // then `onDone` runs.
    static Platform::Tween AnimFadeIn(Platform::UI::CanvasGroup& canvasGroup, float duration,
                                      std::function<void()> onDone = {});
    // Alpha to 0; at the end the group stops reacting and lets touches through, then `onDone`.
    static Platform::Tween AnimFadeOut(Platform::UI::CanvasGroup& canvasGroup, float duration,
                                       std::function<void()> onDone = {});
    // A message that rises 75 units while fading in (1/3 s), stays `duration` seconds, rises to 150
    // units above its start while fading out (1/3 s), and is then destroyed; all after `delay`.
    // The node's alpha group is the one that fades (one is added when it has none).
    static Platform::Sequence AnimBubbleMessage(Platform::UI::RectTransform& rectTransform, float duration,
                                                float delay = 0.0f);

    static constexpr float BUBBLE_STEP_DURATION = 1.0f / 3.0f;
    static constexpr float BUBBLE_RISE = 75.0f;
};

}  // namespace OrvoUI::Animations
