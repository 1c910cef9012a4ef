#pragma once

#include <cstdint>

#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "Platform/Core/Component.h"
#include "Platform/UI/IPointerClickHandler.h"

namespace OrvoFramework {

// Raises OnTapTriggered after TriggerCount clicks that follow each other within
// BreakTapCountDurationSecs of game time; it fires in the frame after the last click. A longer gap
// starts the count again.
class MultipleTapHandler : public Platform::Component, public Platform::UI::IPointerClickHandler {
  public:
    int32_t TriggerCount = 3;
    float BreakTapCountDurationSecs = 1.5f;
    VoidEvent OnTapTriggered;
    int32_t tapCount = 0;
    bool update = false;
    float timeElapsed = 0.0f;

    void OnPointerClick(Platform::UI::PointerEventData& eventData) override;

  protected:
    void Update() override;
};

}  // namespace OrvoFramework
