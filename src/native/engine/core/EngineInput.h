#pragma once

// Where a running search looks for the commands that may arrive while it thinks ("isready",
// "ponderhit", "stop", "quit", "probe"). Reading must never block.

#include <string>

namespace chuhe {

class EngineInput {
  public:
    virtual ~EngineInput() = default;
    // Moves the next complete line (without its line end) into `line`; false when none is waiting.
    virtual bool readLine(std::string& line) = 0;
    // Hands back a line the search does not deal with, for whoever reads the input after it.
    virtual void defer(std::string line) { (void)line; }
};

}  // namespace chuhe
