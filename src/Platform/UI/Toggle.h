#pragma once

#include "Platform/Core/Event.h"
#include "Platform/UI/IPointerClickHandler.h"
#include "Platform/UI/Selectable.h"

namespace Platform::UI {

// An on/off control: a click flips it and raises onValueChanged; `graphic` (the check mark) is
// shown only while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Event<bool> onValueChanged;
    Handle<Graphic> graphic;

    bool isOn() const { return on; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& eventData) override;

  protected:
    void Update() override;

  private:
    void ShowGraphic();

    bool on = true;
};

}  // namespace Platform::UI
