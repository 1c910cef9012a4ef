// The board demo's and the soak's command lines from any bytes (arguments split at NUL): no crash,
// and every value either parses into its range or is reported.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BoardDemoOptions.h"
#include "SoakOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"program"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    args.push_back(current);
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(args.size());

    const BoardDemoOptions demo = BoardDemoOptions::Parse(argc, argv.data());
    if (demo.red < 0 || demo.red > 5 || demo.black < 0 || demo.black > 5) std::abort();
    if (demo.timeOption < 0 || demo.timeOption > 3) std::abort();
    const SoakOptions soak = SoakOptions::Parse(argc, argv.data());
    if (soak.games < 1 || soak.start < 0) std::abort();
    return 0;
}
