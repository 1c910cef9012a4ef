#pragma once

// The stand-alone console engine: standard UCCI on standard input and output, plus the
// console's own commands "perft <depth>", "d", "bench [depth]" and "status" (the move status of
// the last position command).

#include <cstdint>
#include <string>
#include <string_view>

#include "ConsoleInput.h"
#include "UcciEngine.h"

namespace chuhe::ucci {

struct BenchResult {
    std::uint64_t nodes;
    std::int64_t milliseconds;
};

class UcciConsole {
  public:
    static constexpr int kBenchDepth = 8;

    UcciConsole();

    // Reads standard input until "quit" or its end. Arguments: "--book <file>".
    int run(int argc, char** argv);
    // Handles one line; false once the console should end.
    bool handle(std::string_view line);

    // The fixed bench: the same node count on every run.
    BenchResult bench(int depth);

    UcciEngine& engine() { return engine_; }
    ConsoleInput& input() { return input_; }

  private:
    static void onReply(const char* text);
    void announce() const;
    void perft(int depth) const;
    void display() const;

    UcciEngine engine_;
    ConsoleInput input_;
    std::string lastStatus_ = "status 0";
};

}  // namespace chuhe::ucci
