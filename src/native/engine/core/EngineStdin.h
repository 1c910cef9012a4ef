#pragma once

// The process's standard input, read without blocking: the engine's small platform shim for the
// in-process library, where nothing but a search ever reads it. A line longer than
// kMaxLineLength is no command and is dropped whole.

#include <cstddef>
#include <cstdio>
#include <string>

#include "EngineInput.h"

namespace chuhe {

class EngineStdin final : public EngineInput {
  public:
    static constexpr std::size_t kMaxLineLength = std::size_t{1} << 16;

    EngineStdin();
    // Reads another open descriptor instead (a pipe in tests); it stays the caller's to close.
    explicit EngineStdin(int descriptor) : descriptor_(descriptor) {}

    bool readLine(std::string& line) override;
    // Waits up to `milliseconds` for input to arrive (or the input to end).
    void waitForInput(int milliseconds) const;
    // The input has ended and every line of it has been read.
    bool finished() const { return closed_ && buffer_.find('\n') == std::string::npos; }

  private:
    bool takeBufferedLine(std::string& line);

    int descriptor_;
    std::string buffer_;
    bool closed_ = false;
    bool discarding_ = false;  // the rest of a line longer than kMaxLineLength is being dropped
};

// Opens `path` for reading when it names a regular file, else null. The open itself cannot block:
// a FIFO or a device named by an option would otherwise hold the engine until a writer comes.
std::FILE* openRegularFile(const std::string& path);

// Calendar time in whole seconds.
long long calendarSeconds();
void sleepOneMillisecond();
// The running program's folder up to and including its last '/', or "" when unknown.
std::string executableDirectory();

}  // namespace chuhe
