#pragma once

#include <mutex>
#include <string_view>
#include <vector>

#include "Platform/Log/LogLine.h"

namespace Platform {

// Collects the log lines written while it lives, for tests that assert on them.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(LogLevel level, std::string_view text) const;
    // True when some line of that level contains `part`.
    bool ContainsPart(LogLevel level, std::string_view part) const;
    void Clear();

  private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);

    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

}  // namespace Platform
