#pragma once

// Standard input of the console engine, read line by line on a thread of its own so that a
// search can look for "stop" or "ponderhit" without blocking. The end of input reads as a last
// "quit" line after the lines before it, so it also ends a search that is running then.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "EngineInput.h"

namespace chuhe::ucci {

class ConsoleInput final : public EngineInput {
  public:
    ConsoleInput() = default;
    ConsoleInput(const ConsoleInput&) = delete;
    ConsoleInput& operator=(const ConsoleInput&) = delete;
    ~ConsoleInput() override;

    // Starts the reading thread on standard input.
    void start();
    // Adds a line as if it had been read (for tests and for the console's own use).
    void push(std::string line);

    bool readLine(std::string& line) override;
    void defer(std::string line) override;
    // Waits for the next line; lines a search handed back come first.
    std::string waitLine();

  private:
    void readStdin();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::string> lines_;
    std::deque<std::string> deferred_;
    bool ended_ = false;
    std::atomic<bool> stopping_{false};
    std::thread reader_;
};

}  // namespace chuhe::ucci
