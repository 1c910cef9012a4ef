#pragma once

// Reads one command line. Keywords are matched without regard to letter case and as prefixes, in
// a fixed order; the first that matches decides the kind. A line longer than the parser's copy
// is not a command at all.

#include <string_view>

#include "ParsedCommand.h"

namespace chuhe::ucci {

class CommandParser {
  public:
    // Room for a FEN followed by 1024 moves (about 5200 characters), with margin.
    static constexpr std::size_t kCapacity = 8192;

    const ParsedCommand& parse(std::string_view line);
    const ParsedCommand& command() const { return command_; }

    // A decimal integer at the start of `text` (leading blanks and a sign allowed), clamped to
    // [low, high]; no digits give 0 before clamping.
    static int readNumber(std::string_view text, int low, int high);

  private:
    void parseSetOption(std::string_view rest);
    bool parsePosition(std::string_view rest);
    void readMoves(std::string_view list);
    void parseGo(std::string_view rest);

    char line_[kCapacity];
    ParsedCommand command_;
};

}  // namespace chuhe::ucci
