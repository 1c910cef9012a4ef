#pragma once

#include "Platform/Tasks/WaitForFrames.h"
#include "Platform/Tasks/WaitForSeconds.h"
#include "Platform/Tasks/WaitUntil.h"

namespace OrvoFramework {

// The framework's waits for stepped tasks:
//
//     co_await CoroutineUtils::WaitForSeconds(0.5f);
//     co_await CoroutineUtils::WaitForTouch();
class CoroutineUtils {
  public:
    // Seconds of game time: stands still while the time scale is 0.
    static Platform::WaitForSeconds WaitForSeconds(float seconds) {
        return Platform::WaitForSeconds{seconds};
    }
    // One frame `frames` times; 0 or less goes on at once.
    static Platform::WaitForFrames WaitForFrames(int frames) { return Platform::WaitForFrames{frames}; }
    // Until the frame in which the primary pointer (a touch or the left mouse button) went down;
    // a press in the frame the wait begins ends it without yielding.
    static Platform::WaitUntil WaitForTouch();
};

}  // namespace OrvoFramework
