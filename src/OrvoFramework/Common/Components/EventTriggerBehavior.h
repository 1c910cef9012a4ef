#pragma once

#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "Platform/Core/Component.h"
#include "Platform/Tasks/Task.h"

namespace OrvoFramework {

// Raises TargetEvent when asked, after `delay` seconds of real time (counted while the game is
// frozen too) or at once. A pending raise is dropped when the component goes.
class EventTriggerBehavior : public Platform::Component {
  public:
    float delay = 0.0f;
    VoidEvent TargetEvent;

    void InvokeEvent();

  private:
    Platform::Task InvokeAfter(float seconds);
};

}  // namespace OrvoFramework
