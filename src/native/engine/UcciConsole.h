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

// What the command line asked for.
struct ConsoleArguments {
    bool valid = true;  // false: an unknown option or a missing value (exit 2 with the usage)
    bool help = false;
    std::string bookPath;  // as given; empty when none
    std::string problem;   // for an invalid line: what was wrong
};

class UcciConsole {
  public:
    static constexpr const char* kUsage = "usage: chuhe [--book <file>] [--help]";

    static ConsoleArguments parseArguments(int argc, const char* const* argv);

    static constexpr int kBenchDepth = 10;

    UcciConsole();

    // Reads standard input until "quit" or its end. Arguments: "--book <file>", "--help"; any
    // other is refused with the usage line and exit status 2.
    int run(int argc, char** argv);
    // A line that ends the console, idle or searching alike: one that begins with "quit" in any
    // letter case, as the protocol's parser reads it.
    static bool isQuit(std::string_view line);
    // The most search threads the threads option takes: the machine's cores.
    static int maxThreads();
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
