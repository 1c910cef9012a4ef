#pragma once

namespace Platform {

class Host;
class Runtime;

// The frame loop of a page. A browser tab must not block: the host's frames run as the
// browser's animation-frame callback (emscripten_set_main_loop), one per display refresh, and
// Run hands control back to the browser for good (main's locals stay alive, its destructors
// never run, as for a program that runs until the tab closes).
//
// After every frame the page's `Module.cchessFrames` holds the frame count, the last and the
// longest interval between frames and the longest time spent in one frame's own work, in
// milliseconds, and how many intervals were over 50 ms (all since `Module.cchessFrames.reset()`),
// and the page's `Module.onFirstFrame` is called once after the first frame is shown, which
// removes the loading indicator.
class WebMainLoop {
  public:
    // `runtime` is the one `host` drives; a hidden tab pauses its application (WebPageLifecycle).
    [[noreturn]] static void Run(Host& host, Runtime& runtime);
};

}  // namespace Platform
