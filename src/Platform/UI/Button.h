#pragma once

#include "Platform/Core/Event.h"
#include "Platform/UI/IPointerClickHandler.h"
#include "Platform/UI/Selectable.h"

namespace Platform::UI {

// A push button: raises onClick when a press and its release both land on it while it is
// interactable. Pointer events come from the event system on every frame, so a button works while
// the game's time scale is 0 (the pause popup's buttons do).
class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Platform::UI
