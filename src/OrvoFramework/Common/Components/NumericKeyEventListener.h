#pragma once

#include "OrvoFramework/Common/Events/BindableEvents.h"
#include "Platform/Core/Component.h"

namespace OrvoFramework {

// Keyboard shortcuts: each frame, every digit key of the main row, minus and equals that went down
// raises its event, in the order 1 to 9, 0, minus, equals.
class NumericKeyEventListener : public Platform::Component {
  public:
    VoidEvent OnNum1, OnNum2, OnNum3, OnNum4, OnNum5, OnNum6, OnNum7, OnNum8, OnNum9, OnNum0;
    VoidEvent OnMinus;
    VoidEvent OnEqual;

  protected:
    void Update() override;
};

}  // namespace OrvoFramework
