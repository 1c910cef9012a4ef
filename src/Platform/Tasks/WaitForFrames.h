#pragma once

#include "Platform/Core/FrameClock.h"
#include "Platform/Tasks/WaitAwaiter.h"

namespace Platform {

// Resumes the task `frames` frames later; 0 or less goes on at once without yielding.
class WaitForFrames {
  public:
    constexpr explicit WaitForFrames(int frames) : frames(frames) {}

    auto operator co_await() const {
        const int count = frames;
        return MakeWaitAwaiter(
            [count](const FrameClock& clock) {
                return WaitCondition::UntilFrame(clock.FrameCount() + count);
            },
            count <= 0);
    }

  private:
    int frames;
};

}  // namespace Platform
