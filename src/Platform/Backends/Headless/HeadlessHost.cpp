#include "Platform/Backends/Headless/HeadlessHost.h"

#include <algorithm>

#include "Platform/Backends/Headless/PosixSystemServices.h"
#include "Platform/Input/InputState.h"

namespace Platform {

HeadlessHost::HeadlessHost() {
    runtime.SetWallClock(wallClock);
    runtime.SetSystem(std::make_shared<PosixSystemServices>());
}

void HeadlessHost::SimulateDevice(const DeviceProfile& profile, bool landscape) {
    runtime.ScreenInfo().Simulate(profile, landscape);
}

bool HeadlessHost::SimulateDevice(std::string_view profileName, bool landscape) {
    const DeviceProfile* profile = DeviceProfile::Find(profileName);
    if (profile == nullptr) return false;
    SimulateDevice(*profile, landscape);
    return true;
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::Step(double seconds) {
    wallClock->AdvanceMicroseconds(FrameClock::ToTicks(seconds));
    host.Frame(seconds);
}

void HeadlessHost::StepFrames(int frames, double seconds) {
    for (int i = 0; i < frames; ++i)
        Step(seconds);
}

void HeadlessHost::AdvanceSeconds(double seconds, double frameSeconds) {
    int64_t remaining = FrameClock::ToTicks(seconds);
    const int64_t frame = std::max<int64_t>(1, FrameClock::ToTicks(frameSeconds));
    while (remaining > 0) {
        const int64_t ticks = std::min(frame, remaining);
        Step(FrameClock::ToSeconds(ticks));
        remaining -= ticks;
    }
}

void HeadlessHost::PressPointer(Vector2 point) {
    backend.Queue([point](InputState& input) { input.PointerDown(point); });
}

void HeadlessHost::ReleasePointer(Vector2 point) {
    backend.Queue([point](InputState& input) { input.PointerUp(point); });
}

void HeadlessHost::MovePointer(Vector2 point) {
    backend.Queue([point](InputState& input) { input.PointerMove(point); });
}

void HeadlessHost::PressKey(KeyCode key) {
    backend.Queue([key](InputState& input) { input.KeyDown(key); });
}

void HeadlessHost::TouchDown(int fingerId, Vector2 point) {
    backend.Queue([=](InputState& input) { input.TouchDown(fingerId, point); });
}

void HeadlessHost::TouchMove(int fingerId, Vector2 point) {
    backend.Queue([=](InputState& input) { input.TouchMove(fingerId, point); });
}

void HeadlessHost::TouchUp(int fingerId, Vector2 point) {
    backend.Queue([=](InputState& input) { input.TouchUp(fingerId, point); });
}

}  // namespace Platform
