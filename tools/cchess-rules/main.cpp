#include <iostream>
#include <string>
#include <vector>

#include "CChess/Core/Utils/Log.h"
#include "RulesTool.h"

int main(int argc, char** argv) {
    // The board's set-up lines would only clutter the output of a tool; warnings and errors still show.
    CChess::Core::SetLogSink([](CChess::Core::LogLevel level, std::string_view line) {
        if (level != CChess::Core::LogLevel::Info) {
            std::cerr << line << '\n';
        }
    });
    const std::vector<std::string> args(argv + 1, argv + argc);
    return CChess::RulesTool::Run(args, std::cout, std::cerr);
}
