#include "EngineStdin.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace chuhe {

namespace {
// A line longer than this is no command; it is dropped so the buffer stays bounded.
constexpr std::size_t kMaxBuffered = EngineStdin::kMaxLineLength;
}  // namespace

EngineStdin::EngineStdin() : descriptor_(STDIN_FILENO) {}

bool EngineStdin::takeBufferedLine(std::string& line) {
    const std::size_t end = buffer_.find('\n');
    if (end == std::string::npos) return false;
    if (discarding_ || end > kMaxBuffered) {
        // An over-long line (or the tail of one whose head was dropped) is no command.
        buffer_.erase(0, end + 1);
        discarding_ = false;
        return takeBufferedLine(line);
    }
    line.assign(buffer_, 0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    buffer_.erase(0, end + 1);
    return true;
}

bool EngineStdin::readLine(std::string& line) {
    if (takeBufferedLine(line)) return true;
    if (closed_) return false;
    pollfd input{descriptor_, POLLIN, 0};
    if (::poll(&input, 1, 0) <= 0 || (input.revents & (POLLIN | POLLHUP)) == 0) return false;
    char chunk[4096];
    const ssize_t n = ::read(descriptor_, chunk, sizeof chunk);
    if (n <= 0) {
        closed_ = true;
        return false;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
    if (buffer_.size() > kMaxBuffered && buffer_.find('\n') == std::string::npos) {
        // Dropped up to its newline, wherever that comes: a cut-off tail would otherwise run as a
        // command of its own.
        buffer_.clear();
        discarding_ = true;
    }
    return takeBufferedLine(line);
}

void EngineStdin::waitForInput(int milliseconds) const {
    if (closed_) return;
    pollfd input{descriptor_, POLLIN, 0};
    ::poll(&input, 1, milliseconds);
}

std::FILE* openRegularFile(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return nullptr;
    }
    // Reads of a regular file are not affected by the flag, but a stream is better without it.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(descriptor, "rb");
    if (file == nullptr) ::close(descriptor);
    return file;
}

long long calendarSeconds() {
    return static_cast<long long>(std::time(nullptr));
}

void sleepOneMillisecond() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string executableDirectory() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    const std::string text(path, static_cast<std::size_t>(n));
    const std::size_t slash = text.rfind('/');
    return slash == std::string::npos ? std::string{} : text.substr(0, slash + 1);
}

}  // namespace chuhe
