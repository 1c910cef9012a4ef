// The typed tweens of Tweens (the UI and sprite components), apart from the generic ones so that
// the generic half does not need the component headers.
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/Tweens/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {
namespace {

// The colour runs from the one found when the tween begins (the getter records it) to `end`; the
// tween itself drives the fraction from 0 to 1, so easing and loops apply to all four channels alike.
template <class Target>
Tween ColorTween(Target& target, Color end, float seconds) {
    Target* tinted = &target;
    auto start = std::make_shared<Color>();
    return Tweens::To(
               [tinted, start] {
                   *start = tinted->color;
                   return 0.0f;
               },
               [tinted, start, end](float t) {
                   tinted->color =
                       Color{start->r + (end.r - start->r) * t, start->g + (end.g - start->g) * t,
                             start->b + (end.b - start->b) * t, start->a + (end.a - start->a) * t};
               },
               1.0f, seconds)
        .SetTarget(target);
}

template <class Target>
Tween AlphaTween(Target& target, float endAlpha, float seconds) {
    Target* faded = &target;
    return Tweens::To([faded] { return faded->color.a; }, [faded](float a) { faded->color.a = a; }, endAlpha,
                      seconds)
        .SetTarget(target);
}

}  // namespace

Tween Tweens::Fade(UI::CanvasGroup& group, float endAlpha, float seconds) {
    UI::CanvasGroup* faded = &group;
    return To([faded] { return faded->alpha; }, [faded](float a) { faded->alpha = a; }, endAlpha, seconds)
        .SetTarget(group);
}

Tween Tweens::Fade(UI::Graphic& graphic, float endAlpha, float seconds) {
    return AlphaTween(graphic, endAlpha, seconds);
}

Tween Tweens::Fade(SpriteRenderer& sprite, float endAlpha, float seconds) {
    return AlphaTween(sprite, endAlpha, seconds);
}

Tween Tweens::ColorTo(UI::Graphic& graphic, Color end, float seconds) {
    return ColorTween(graphic, end, seconds);
}

Tween Tweens::ColorTo(SpriteRenderer& sprite, Color end, float seconds) {
    return ColorTween(sprite, end, seconds);
}

Tween Tweens::AnchorPos(UI::RectTransform& rect, Vector2 end, float seconds) {
    UI::RectTransform* moved = &rect;
    return To([moved] { return moved->anchoredPosition(); },
              [moved](Vector2 v) { moved->SetAnchoredPosition(v); }, end, seconds)
        .SetTarget(rect);
}

Tween Tweens::SizeDelta(UI::RectTransform& rect, Vector2 end, float seconds) {
    UI::RectTransform* sized = &rect;
    return To([sized] { return sized->sizeDelta(); }, [sized](Vector2 v) { sized->SetSizeDelta(v); }, end,
              seconds)
        .SetTarget(rect);
}

}  // namespace Platform
