#pragma once

#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "Platform/Core/Component.h"
#include "Platform/UI/IPointerClickHandler.h"

namespace OrvoFramework {

// Raises OnTapTriggered on each click of its UI node.
class SingleTapHandler : public Platform::Component, public Platform::UI::IPointerClickHandler {
  public:
    VoidEvent OnTapTriggered;

    void OnPointerClick(Platform::UI::PointerEventData& eventData) override;
};

}  // namespace OrvoFramework
