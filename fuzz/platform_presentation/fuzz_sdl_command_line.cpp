#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Backends/Sdl/SdlCommandLine.h"

// Arguments are the input split at NUL bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    auto options = Platform::SdlCommandLine::Parse(args);
    if (options.width < 1 || options.height < 1 || options.width > 8192 || options.height > 8192) std::abort();
    if (options.frames < 0) std::abort();
    if (!options.screenshotPath.empty() && options.frames == 0) std::abort();
    return 0;
}
