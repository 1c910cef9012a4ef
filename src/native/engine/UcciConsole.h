#pragma once

// The stand-alone console engine: UCCI or UCI on standard input and output (the first line
// decides: "uci" for UCI, anything else UCCI, for the whole run), plus the console's own commands
// "perft <depth>", "d", "bench [depth]" and "status" (the move status of the last position
// command).

#include <cstdint>
#include <string>
#include <string_view>

#include "CommandParser.h"
#include "ConsoleInput.h"
#include "UcciEngine.h"
#include "UciCommand.h"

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
    // What a go without a limit of its own searches ("go", "go depth 0"): a GUI reads a go
    // that ends without a move as a position without one.
    static constexpr int kDefaultDepth = 12;

    enum class Protocol { kUndecided, kUcci, kUci };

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
    Protocol protocol() const { return protocol_; }

  private:
    static void onReply(const char* text);
    bool handleUcci(std::string_view line);
    bool handleUci(std::string_view line);
    // The go line with the default limit in place of none or of a depth below 1.
    std::string withDefaultLimit(std::string_view line);
    bool goUci(const UciCommand& command);
    // The search's bestmove line, kept until flushBestMove writes it.
    void holdBestMove(const SearchResult& result);
    void flushBestMove();
    void announce() const;
    void announceUci() const;
    void perft(int depth) const;
    void display() const;

    UcciEngine engine_;
    ConsoleInput input_;
    std::string lastStatus_ = "status 0";
    Protocol protocol_ = Protocol::kUndecided;
    CommandParser parser_;
    // UCI: the best move of a search that ended before the "stop" or "ponderhit" it waits for.
    std::string heldBestMove_;
};

}  // namespace chuhe::ucci
