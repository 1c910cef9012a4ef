#pragma once

#include <memory>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Sprite.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/IPointerDownHandler.h"
#include "Platform/UI/IPointerUpHandler.h"

namespace Platform::UI {

// The shared part of the controls: whether it reacts (its own flag and every alpha group above
// it) and how its target graphic shows the pressed and disabled states.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    enum class Transition { None, ColorTint, SpriteSwap };

    struct ColorBlock {
        Color normalColor = Color::White();
        Color pressedColor = Color{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabledColor = Color{0.78f, 0.78f, 0.78f, 0.5f};
    };

    struct SpriteState {
        std::shared_ptr<Sprite> pressedSprite;
        std::shared_ptr<Sprite> disabledSprite;
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Handle<Graphic> targetGraphic;  // defaults to the graphic on the same object

    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void ApplyState();

  private:
    bool pressed = false;
};

}  // namespace Platform::UI
