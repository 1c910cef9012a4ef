// Stored int-array text from the preferences file, which anything may have written: it parses to an
// array or throws one of the two documented errors, and what parses writes back to text that reads
// as the same array.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "OrvoFramework/Common/Utils/StringUtils.h"

using OrvoFramework::StringUtils;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<std::vector<int32_t>> parsed;
    try {
        parsed = StringUtils::IntArrayFromString(text);
    } catch (const std::invalid_argument&) {
        return 0;
    } catch (const std::out_of_range&) {
        return 0;
    }
    if (text.empty() != !parsed.has_value()) std::abort();
    if (!parsed) return 0;
    if (parsed->empty()) std::abort();
    const std::string written = StringUtils::StringFromIntArray(*parsed);
    if (StringUtils::IntArrayFromString(written) != parsed) std::abort();
    return 0;
}
