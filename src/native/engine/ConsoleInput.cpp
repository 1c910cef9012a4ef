#include "ConsoleInput.h"

#include "EngineStdin.h"

namespace chuhe::ucci {

namespace {
constexpr int kWaitMilliseconds = 20;
}

ConsoleInput::~ConsoleInput() {
    stopping_.store(true);
    if (reader_.joinable()) reader_.join();
}

void ConsoleInput::start() {
    reader_ = std::thread([this] { readStdin(); });
}

// Polls with a short wait rather than blocking in a read, so that the thread can always be
// told to end and be joined.
void ConsoleInput::readStdin() {
    EngineStdin input;
    std::string line;
    while (!stopping_.load()) {
        while (input.readLine(line))
            push(line);
        if (input.finished()) {
            // The end of input is the end of the session: the host that wrote it has gone, so a
            // search running now is stopped by it as by a "quit" of its own.
            push("quit");
            break;
        }
        input.waitForInput(kWaitMilliseconds);
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
    }
    ready_.notify_one();
}

void ConsoleInput::push(std::string line) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(std::move(line));
    }
    ready_.notify_one();
}

bool ConsoleInput::readLine(std::string& line) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (lines_.empty()) return false;
    line = std::move(lines_.front());
    lines_.pop_front();
    return true;
}

void ConsoleInput::defer(std::string line) {
    const std::lock_guard<std::mutex> lock(mutex_);
    deferred_.push_back(std::move(line));
}

std::string ConsoleInput::waitLine() {
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [this] { return !lines_.empty() || !deferred_.empty() || ended_; });
    if (lines_.empty() && deferred_.empty()) return "quit";
    std::deque<std::string>& source = deferred_.empty() ? lines_ : deferred_;
    std::string line = std::move(source.front());
    source.pop_front();
    return line;
}

}  // namespace chuhe::ucci
