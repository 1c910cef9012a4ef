#include "App/Components/PieceMarker.h"

#include "Platform/Tweens/Ease.h"
#include "Platform/Tweens/Tweens.h"

namespace App::Components {

void PieceMarker::Awake() {
    if (!SpriteRenderer) {
        SpriteRenderer = GetComponent<Platform::SpriteRenderer>();
    }
    isOn = false;
    SetAlpha(0.0f);
}

void PieceMarker::Toggle(bool on) {
    isOn = on;
    blink.Kill();
    SetAlpha(on ? 1.0f : 0.0f);
}

void PieceMarker::Twinkle() {
    if (!SpriteRenderer) {
        return;
    }
    const float away = isOn ? 0.0f : 1.0f;
    const float rest = isOn ? 1.0f : 0.0f;
    // A blink that is still running would fight the new one over the alpha.
    blink.Kill();
    blink = Platform::Tweens::MakeSequence();
    blink.Append(Platform::Tweens::Fade(*SpriteRenderer, away, 0.25f).SetEase(Platform::Ease::OutQuint))
        .Append(Platform::Tweens::Fade(*SpriteRenderer, rest, 0.25f).SetEase(Platform::Ease::OutQuint))
        .AppendCallback(*this, [this, rest] { SetAlpha(rest); });
    blink.SetTarget(*this);
}

float PieceMarker::Alpha() const {
    return SpriteRenderer ? SpriteRenderer->color.a : 0.0f;
}

void PieceMarker::SetAlpha(float alpha) {
    if (SpriteRenderer) {
        SpriteRenderer->color.a = alpha;
    }
}

}  // namespace App::Components
