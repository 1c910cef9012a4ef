#pragma once

#include "Platform/Application/EdgeInsets.h"

namespace Platform {

class Runtime;

// The phone's notch, home bar and rounded corners as the browser reports them to the page: the
// CSS `env(safe-area-inset-*)` values, which the page shell measures on every resize and turn of
// the phone (`Module.cchessSafeArea`, CSS pixels). The frame loop hands them to the runtime's
// screen in the canvas' pixels, so the layout, the banner and the full-screen ads keep out of
// them as they do for a simulated device.
class WebSafeArea {
  public:
    // The covered strips in canvas pixels (zero where the page reports none).
    static EdgeInsets Insets();
    // Sets the runtime screen's insets when they changed.
    static void Apply(Runtime& runtime);
};

}  // namespace Platform
