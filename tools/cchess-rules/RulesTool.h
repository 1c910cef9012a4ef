#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace CChess::RulesTool {

// Exit statuses of the tool.
inline constexpr int kExitOk = 0;
inline constexpr int kExitMoveRefused = 1;
inline constexpr int kExitBadInput = 2;

// Runs one command of the cchess-rules tool (the arguments after the program name) and returns its exit
// status. Results go to `out`, complaints about the input to `err`. Never throws.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace CChess::RulesTool
