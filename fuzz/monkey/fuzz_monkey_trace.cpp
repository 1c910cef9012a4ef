// The monkey's trace reader on any text: it reads a trace or names a bad line, never more; a trace it
// reads is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "MonkeyTrace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto trace = Monkey::ParseTrace(text, error);
    if (!trace) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!error.empty()) std::abort();
    const std::string written = Monkey::WriteTrace(*trace);
    std::string again;
    const auto reread = Monkey::ParseTrace(written, again);
    if (!reread || !(*reread == *trace)) std::abort();
    return 0;
}
