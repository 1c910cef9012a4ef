#include "Platform/Runtime/Host.h"

#include <algorithm>
#include <chrono>
#include <optional>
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

double Host::SleepAfterFrame(const Runtime& runtime, double frameSeconds) {
    const std::optional<double> due = runtime.SecondsUntilFrameDue();
    const double untilDue = due ? *due : LongestSleepSeconds;
    return std::max(frameSeconds, std::min(untilDue, LongestSleepSeconds));
}

void Host::Run() {
    using Clock = std::chrono::steady_clock;
    // A frame after a long stall (a debugger, a suspended laptop) counts as a short one, so that
    // game time does not leap; a sleep the host chose itself counts in full.
    constexpr double longestStall = 0.25;
    auto last = Clock::now();
    double chosenSleep = 0.0;
    while (!backend.QuitRequested()) {
        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        Frame(std::min(elapsed, chosenSleep + longestStall));
        const int rate = runtime.TargetFrameRate();
        const double frameSeconds = rate > 0 ? 1.0 / rate : 0.0;
        const double sleep = SleepAfterFrame(runtime, frameSeconds);
        chosenSleep = sleep;
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        if (sleep <= frameSeconds) {
            // Work in the next frame: keep to the frame rate.
            if (rate > 0)
                std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(frameSeconds)));
            continue;
        }
        backend.WaitForEvents(std::max(0.0, sleep - spent));
    }
}

void HostBackend::WaitForEvents(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace Platform
