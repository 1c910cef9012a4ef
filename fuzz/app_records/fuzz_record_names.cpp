// Any bytes, split at the first NUL, as two file names found in the records folder. Traps when the
// listing's order is not a strict order (a name before itself, or two names each before the other),
// when the date read from a name is not a prefix of it, or when the date shown for it does not
// follow from that prefix.
#include <cstddef>
#include <cstdint>
#include <string>

#include "App/Records/GameRecordFolder.h"
#include "App/Records/SavedRecordIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    const std::string first = bytes.substr(0, split);
    const std::string second = split == std::string::npos ? std::string() : bytes.substr(split + 1);
    using App::Records::GameRecordFolder;
    if (GameRecordFolder::ListsBefore(first, first)) __builtin_trap();
    if (GameRecordFolder::ListsBefore(first, second) && GameRecordFolder::ListsBefore(second, first))
        __builtin_trap();
    for (const std::string& name : {first, second}) {
        const std::string_view stamp = GameRecordFolder::StampOf(name);
        if (!stamp.empty() && (stamp.size() != 13 || name.compare(0, stamp.size(), stamp) != 0))
            __builtin_trap();
        const std::string when = App::Records::SavedRecordIndex::WhenOfName(name);
        if (when.empty() != stamp.empty()) __builtin_trap();
        if (!when.empty() && when.size() != 16) __builtin_trap();
    }
    return 0;
}
