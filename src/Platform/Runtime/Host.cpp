#include "Platform/Runtime/Host.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Platform {

Host::Host(Runtime& runtime, HostBackend& backend) : runtime(runtime), backend(backend) {
    runtime.SetBackend(&backend);
}

Host::~Host() {
    if (runtime.Backend() == &backend) runtime.SetBackend(nullptr);
}

void Host::Frame(double seconds) {
    runtime.Input().BeginFrame();
    backend.PumpEvents(runtime);
    runtime.Step(seconds);
    backend.Present(runtime);
}

void Host::Run() {
    using Clock = std::chrono::steady_clock;
    // A frame after a long stall (a debugger, a suspended laptop) counts as a short one, so that
    // game time does not leap.
    constexpr double longestFrame = 0.25;
    auto last = Clock::now();
    while (!backend.QuitRequested()) {
        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        Frame(std::min(elapsed, longestFrame));
        const int rate = runtime.TargetFrameRate();
        if (rate <= 0) continue;
        const auto frameEnd =
            now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        std::this_thread::sleep_until(frameEnd);
    }
}

}  // namespace Platform
