#pragma once

namespace Platform::UI {
class CanvasGroup;
}

namespace OrvoFramework::UI {

class CommonUIUtils {
  public:
    // At once: alpha 1 and interactive when visible, alpha 0 and letting touches through when not.
    static void SetVisibility(Platform::UI::CanvasGroup& canvasGroup, bool visibility);
};

}  // namespace OrvoFramework::UI
