#pragma once

#include <functional>

#include "Platform/Core/Trackable.h"
#include "Platform/Core/Vector2.h"
#include "Platform/Core/Vector3.h"
#include "Platform/Tweens/Sequence.h"
#include "Platform/Tweens/Tween.h"

namespace Platform {

class SpriteRenderer;
class Transform;
class TweenManager;
struct Color;

namespace UI {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace UI

// Starts tweens on the current runtime. A tween of a getter/setter pair should be given a target
// (SetTarget) when the pair reaches into a scene object, so that it stops with the object; the
// transform tweens set their target themselves.
class Tweens {
  public:
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float seconds);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                    float seconds);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float seconds);

    static Tween Move(Transform& transform, Vector3 end, float seconds);
    static Tween LocalMove(Transform& transform, Vector3 end, float seconds);
    static Tween Scale(Transform& transform, Vector3 end, float seconds);
    static Tween Scale(Transform& transform, float end, float seconds);

    // Typed tweens of components: each targets its component, so it stops (without completing)
    // when the component or its object is destroyed. Fade changes only the alpha; ColorTo all four.
    static Tween Fade(UI::CanvasGroup& group, float endAlpha, float seconds);
    static Tween Fade(UI::Graphic& graphic, float endAlpha, float seconds);  // images, texts
    static Tween Fade(SpriteRenderer& sprite, float endAlpha, float seconds);
    static Tween ColorTo(UI::Graphic& graphic, Color end, float seconds);
    static Tween ColorTo(SpriteRenderer& sprite, Color end, float seconds);
    static Tween AnchorPos(UI::RectTransform& rect, Vector2 end, float seconds);
    static Tween SizeDelta(UI::RectTransform& rect, Vector2 end, float seconds);

    static Sequence MakeSequence();
    // Calls back after `delay` seconds, of real time unless told otherwise.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

    template <class T>
    static size_t Kill(const T& target) {
        return KillLifetime(WatchOf(target));
    }
    static size_t KillLifetime(const std::weak_ptr<const void>& target);

  private:
    static TweenManager& Manager();
    static Tween Start(std::shared_ptr<TweenCore> core);
};

}  // namespace Platform
