#pragma once

#include <string_view>

namespace OrvoFramework {

// Tagged diagnostic lines on the platform log: "<tag>: <message>". Classes pass their LOG_TAG.
class LogUtils {
  public:
    // Switches the platform log as a whole on or off (release builds turn it off).
    static void EnableLog(bool logEnabled);

    static void Log(std::string_view message);
    static void Log(std::string_view tag, std::string_view message);
    static void Warning(std::string_view tag, std::string_view message);
    static void Warning(std::string_view message);
    // A missing message is an empty warning line, not a crash.
    static void Warning(const char* message);
    static void Error(std::string_view tag, std::string_view message);
};

}  // namespace OrvoFramework
