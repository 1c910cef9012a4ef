#pragma once

namespace Platform {

class Runtime;

// A tab that is hidden (switched away from, the phone's home button, the screen locked, the tab
// about to close) is the page's "app to the background": the browser stops its animation frames,
// so the frame loop would only notice once the tab is shown again, if ever. Watch makes the
// page's `visibilitychange` pause and resume the runtime's application (OnApplicationPause) at
// once, inside the event, so what the app keeps on pausing (the game with its clocks, the
// preferences) is written before the tab goes; the data folder's write-back follows right away.
class WebPageLifecycle {
  public:
    static void Watch(Runtime& runtime);
};

}  // namespace Platform
