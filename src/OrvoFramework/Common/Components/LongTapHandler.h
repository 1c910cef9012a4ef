#pragma once

#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "Platform/Core/Component.h"
#include "Platform/UI/IPointerDownHandler.h"
#include "Platform/UI/IPointerUpHandler.h"

namespace OrvoFramework {

// Raises OnTapTriggered once per press held for TriggerDurationSecs of game time, while the finger
// is still down; lifting earlier cancels it.
class LongTapHandler : public Platform::Component,
                       public Platform::UI::IPointerDownHandler,
                       public Platform::UI::IPointerUpHandler {
  public:
    float TriggerDurationSecs = 2.0f;
    VoidEvent OnTapTriggered;
    bool update = false;
    float timeElapsed = 0.0f;

    void OnPointerDown(Platform::UI::PointerEventData& eventData) override;
    void OnPointerUp(Platform::UI::PointerEventData& eventData) override;

  protected:
    void Update() override;
};

}  // namespace OrvoFramework
