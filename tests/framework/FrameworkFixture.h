#pragma once

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>

#include "Platform/Backends/Headless/HeadlessHost.h"
#include "Platform/Core/Component.h"
#include "Platform/Log/Log.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/WaitForFrames.h"

#include "TempFolder.h"

namespace FrameworkTest {

using TempFolder = ::TempFolder;

// A component with nothing of its own, to start tasks on.
class TaskRunner : public Platform::Component {};

// A task that counts the frames it has been resumed in until it is stopped.
inline Platform::Task CountFrames(int* counter) {
    while (true) {
        ++*counter;
        co_await Platform::WaitForFrames{1};
    }
}

// Keeps the test output readable: the lines are still captured by LogCapture.
struct QuietLog {
    QuietLog() { Platform::Log::SetStandardErrorEnabled(false); }
    ~QuietLog() { Platform::Log::SetStandardErrorEnabled(true); }
};

}  // namespace FrameworkTest
