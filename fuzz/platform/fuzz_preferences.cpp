// The preferences file reader: any bytes must give a store or nothing, and a store must survive
// being written and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Storage/PreferenceData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = Platform::PreferenceData::Parse(text);
    if (!parsed) return 0;
    const auto again = Platform::PreferenceData::Parse(parsed->Serialize());
    if (!again) std::abort();
    // Keys and texts that are not UTF-8 are replaced when written, so compare only a second trip.
    if (Platform::PreferenceData::Parse(again->Serialize()) != again) std::abort();
    return 0;
}
