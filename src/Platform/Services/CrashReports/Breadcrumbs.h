#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>

#include "Platform/Log/LogLevel.h"

namespace Platform::CrashReports {

// The last log lines before a crash, written into each report so that its reader sees what the
// app was doing. A fixed ring of fixed-size lines, allocated once, so that a crash handler can
// copy it out without taking a lock or allocating. Lines come from any thread (a log listener);
// each longer than LINE_BYTES is cut.
class Breadcrumbs {
  public:
    static constexpr size_t CAPACITY = 32;
    static constexpr size_t LINE_BYTES = 256;

    void Add(LogLevel level, std::string_view line);

    // The lines, oldest first, each "[level] text\n", into `target` (cut at `capacity`, always
    // ended with a NUL); returns the length. Safe in a signal handler: no lock, no allocation. A
    // line being added by another thread at that very moment may come out torn.
    size_t CopyTo(char* target, size_t capacity) const;

    void Clear();

  private:
    std::mutex addMutex;
    std::array<std::array<char, LINE_BYTES>, CAPACITY> lines{};
    std::atomic<uint64_t> added{0};
};

}  // namespace Platform::CrashReports
