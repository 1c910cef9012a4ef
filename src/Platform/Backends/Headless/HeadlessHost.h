#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Application/DeviceProfile.h"
#include "Platform/Backends/Headless/HeadlessBackend.h"
#include "Platform/Clock/ManualWallClock.h"
#include "Platform/Core/Vector2.h"
#include "Platform/Input/KeyCode.h"
#include "Platform/Runtime/Host.h"
#include "Platform/Runtime/Runtime.h"

namespace Platform {

// Runs the game without a window and without the wall clock: the caller chooses every frame's
// length, so the same calls give the same result on every run. Input injected between frames
// reaches the game in the next frame.
//
//     Platform::HeadlessHost host;
//     auto& clock = host.Scene().CreateObject("Clock").AddComponent<TimeCounter>();
//     host.AdvanceSeconds(3.0);
class HeadlessHost {
  public:
    static constexpr double DefaultFrameSeconds = 1.0 / 60.0;

    HeadlessHost();
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Platform::Runtime& Runtime() { return runtime; }
    Platform::Scene& Scene() { return runtime.Scene(); }

    // One frame of `seconds` (real time; game time advances by it times the time scale).
    void Step(double seconds = DefaultFrameSeconds);
    void StepFrames(int frames, double seconds = DefaultFrameSeconds);
    // Frames of `frameSeconds` until exactly `seconds` have passed (the last frame may be shorter).
    void AdvanceSeconds(double seconds, double frameSeconds = DefaultFrameSeconds);

    void PressPointer(Vector2 screenPoint);
    void ReleasePointer(Vector2 screenPoint);
    void MovePointer(Vector2 screenPoint);
    void PressKey(KeyCode key);
    void TouchDown(int fingerId, Vector2 screenPoint);
    void TouchMove(int fingerId, Vector2 screenPoint);
    void TouchUp(int fingerId, Vector2 screenPoint);

    // The local date and time the game reads (LocalClock::Now); each frame moves it on by the
    // frame's real time, so it starts where it is set and follows the stepped frames.
    ManualWallClock& WallClock() { return *wallClock; }
    void SetLocalNow(DateTime localNow) { wallClock->SetLocalNow(localNow); }

    // The screen of a phone (DeviceProfile): its size in pixels, density and covered strips, as the
    // phone would report them. False for a name it does not know (the screen stays).
    void SimulateDevice(const DeviceProfile& profile, bool landscape = false);
    bool SimulateDevice(std::string_view profileName, bool landscape = false);

    const std::vector<std::string>& OpenedUrls() const { return backend.OpenedUrls(); }
    // Frames a window would have drawn: those whose picture differs from the one drawn before.
    int PresentedFrames() const { return backend.PresentedFrames(); }
    const DrawList& LastDrawList() const { return backend.LastDrawList(); }

  private:
    std::shared_ptr<ManualWallClock> wallClock = std::make_shared<ManualWallClock>();
    Platform::Runtime runtime;
    HeadlessBackend backend;
    Host host{runtime, backend};
};

}  // namespace Platform
