#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/UI/RectTransform.h"

namespace OrvoFramework::UI {

// On a screen with a vertical inset (a notch or a home bar), moves its node's top edge down by
// modifiedMarginTop and its bottom edge up by modifiedMarginBottom, once, on its first frame.
class SafeAreaExtraMargin : public Platform::Component {
  public:
    float modifiedMarginTop = 0.0f;
    float modifiedMarginBottom = 0.0f;
    Platform::Handle<Platform::UI::RectTransform> RectTransform;

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace OrvoFramework::UI
