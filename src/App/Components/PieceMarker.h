#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Graphics/SpriteRenderer.h"
#include "Platform/Tweens/Sequence.h"

namespace App::Components {

// A marker over a piece: the selection / last-move ring, or the threat ring that blinks on a General.
class PieceMarker : public Platform::Component {
  public:
    // Authored; taken from the marker's own object when not set.
    Platform::Handle<Platform::SpriteRenderer> SpriteRenderer;
    bool isOn = false;

    // Shown or hidden at once.
    void Toggle(bool on);
    // One blink: to the opposite alpha in 0.25 s (out-quint), back in 0.25 s, then set exactly.
    void Twinkle();
    float Alpha() const;

  protected:
    void Awake() override;

  private:
    void SetAlpha(float alpha);
    Platform::Sequence blink{nullptr};
};

}  // namespace App::Components
