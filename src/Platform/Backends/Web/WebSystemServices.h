#pragma once

#include "Platform/Backends/Headless/PosixSystemServices.h"

namespace Platform {

// The page's system services: Emscripten's POSIX layer for files, locale and the install's id,
// and the phone's notch, home bar and rounded corners as the browser reports them to the page,
// the CSS `env(safe-area-inset-*)` values. The page shell measures those on load, on every
// resize and turn of the phone (`Module.cchessSafeArea`, CSS pixels, which are the window's
// points), and the window backend reads them each frame, so the layout, the banner and the
// full-screen ads keep out of them as they do for a simulated device.
class WebSystemServices : public PosixSystemServices {
  public:
    std::optional<EdgeInsets> SafeAreaInsets() const override;
};

}  // namespace Platform
