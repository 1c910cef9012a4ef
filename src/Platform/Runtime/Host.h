#pragma once

#include "Platform/Runtime/HostBackend.h"
#include "Platform/Runtime/Runtime.h"

namespace Platform {

// Drives a runtime with a backend: one Frame is "take the devices' events, run the frame loop
// once, show the result" (the backend draws it only when it changed). Run repeats that on the wall
// clock until the backend asks to quit: at the target frame rate while the runtime has work in the
// next frame, and otherwise asleep until the next event or the runtime's next timed wake-up.
class Host {
  public:
    Host(Runtime& runtime, HostBackend& backend);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    void Frame(double seconds);
    void Run();

    // The longest sleep between two frames of Run when nothing is due: a frame at least this often
    // keeps code that watches the time in Update without asking for a wake-up (RequestFrameAfter)
    // from waiting for ever.
    static constexpr double LongestSleepSeconds = 1.0;
    // How long Run sleeps after a frame: until the frame rate's next frame when the runtime has
    // work then, else until its next timed wake-up or the longest sleep, whichever is first.
    static double SleepAfterFrame(const Runtime& runtime, double frameSeconds);

  private:
    Runtime& runtime;
    HostBackend& backend;
};

}  // namespace Platform
