// Drives the cchess-rules tool with arbitrary arguments (NUL-separated). Whatever the input, it must
// answer with a status of 0, 1 or 2 and never throw or crash.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "CChess/Core/Utils/Log.h"
#include "RulesTool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CChess::Core::SetLogSink({});
    if (size == 0) {
        return 0;
    }
    // The first byte mostly names a real command, so that the position and move readers get exercised;
    // otherwise the first argument is read from the data like the others.
    static const char* const kCommands[] = {"legal", "check", "play", "notation", "parse"};
    std::vector<std::string> args;
    if (data[0] % 6 < 5) {
        args.emplace_back(kCommands[data[0] % 6]);
    }
    args.emplace_back();
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] != 0) {
            args.back() += static_cast<char>(data[i]);
            continue;
        }
        if (args.size() == 8) {
            break;
        }
        args.emplace_back();
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = CChess::RulesTool::Run(args, out, err);
    if (status < 0 || status > 2) {
        __builtin_trap();
    }
    return 0;
}
