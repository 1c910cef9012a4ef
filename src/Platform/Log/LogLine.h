#pragma once

#include <string>

#include "Platform/Log/LogLevel.h"

namespace Platform {

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;

    bool operator==(const LogLine&) const = default;
};

}  // namespace Platform
