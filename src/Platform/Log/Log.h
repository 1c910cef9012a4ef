#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "Platform/Log/LogLevel.h"

namespace Platform {

// The diagnostic log of the process: every line goes to standard error, to the log file when one is
// open, and to every live LogCapture. Lines may come from any thread. Switching the log off drops
// lines everywhere (captures included), as the app's release builds expect.
class Log {
  public:
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Standard error is on by default; tests that expect noisy paths may turn it off.
    static void SetStandardErrorEnabled(bool enabled);

    // Starts a fresh log file (the previous run's file is replaced); false when it cannot be opened
    // or is there but not a regular file (a pipe, a device), which is left alone.
    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();

    // A listener sees every line written while it is registered, from whichever thread wrote it,
    // inside the log's lock (so lines reach it one at a time, in order): it must be quick and must
    // not write to the log itself. AddListener returns the id that RemoveListener takes.
    using Listener = std::function<void(LogLevel level, std::string_view line)>;
    static uint64_t AddListener(Listener listener);
    static void RemoveListener(uint64_t id);
};

}  // namespace Platform
