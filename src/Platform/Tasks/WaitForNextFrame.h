#pragma once

#include "Platform/Core/FrameClock.h"
#include "Platform/Tasks/WaitAwaiter.h"

namespace Platform {

// Resumes the task in the next frame.
struct WaitForNextFrame {
    auto operator co_await() const {
        return MakeWaitAwaiter(
            [](const FrameClock& clock) { return WaitCondition::UntilFrame(clock.FrameCount() + 1); });
    }
};

}  // namespace Platform
