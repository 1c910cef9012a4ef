#pragma once

#include <string>

namespace Platform {

class Runtime;

// What a host (headless, SDL window) does around each frame, so that the runtime never needs to
// know which devices it runs on. The host calls PumpEvents before the frame (fill the runtime's
// input, screen and pause state from the devices) and Present after it (draw the scene).
class HostBackend {
  public:
    virtual ~HostBackend() = default;

    virtual void PumpEvents(Runtime& runtime) = 0;
    virtual void Present(Runtime& runtime) = 0;
    // Opens a web address outside the app (the browser); false when the platform cannot.
    virtual bool OpenUrl(const std::string& url) = 0;
    // Sleeps until the devices have an event for the next frame or `seconds` have passed, whichever
    // comes first (a host with nothing to do until then). Without a way to wait for events it only
    // sleeps.
    virtual void WaitForEvents(double seconds);
    // The window was closed or the system asked the app to end.
    virtual bool QuitRequested() const { return false; }
};

}  // namespace Platform
