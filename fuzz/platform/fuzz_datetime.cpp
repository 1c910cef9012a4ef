// Stored dates come back from the preferences file as text: any bytes must parse to a real date or
// to nothing, and a parsed date must format back to exactly the text it came from.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Clock/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string_view pattern : {"yyyyMMdd_HH:mm:ss", "yyyy-MM-dd HH:mm:ss.fff"}) {
        const auto parsed = Platform::DateTime::ParseExact(text, pattern);
        if (!parsed) continue;
        if (parsed->Format(pattern) != text) std::abort();
        if (parsed->AddSeconds(0.5).SecondsSince(*parsed) != 0.5) std::abort();
    }
    return 0;
}
