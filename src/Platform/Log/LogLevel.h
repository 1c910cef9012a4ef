#pragma once

#include <string_view>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

// What a line of the level begins with, on standard error, in the log file and in a crash report's
// breadcrumbs alike.
constexpr std::string_view LinePrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace Platform
