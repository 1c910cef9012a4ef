// Any bytes, split at NUL into arguments, as cchess's game-record options. Traps when a parsed value
// lies outside its range or the arguments left for the app are not a part of the ones given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "App/Records/RecordsCommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    const auto parsed = App::Records::RecordsCommandLine::Parse(args);
    if (parsed.reviewAt < 0 || parsed.reviewAt > App::Records::RecordsCommandLine::MAX_REVIEW_AT)
        __builtin_trap();
    if (parsed.open && parsed.open->empty()) __builtin_trap();
    if (parsed.rest.size() > args.size()) __builtin_trap();
    std::size_t next = 0;
    for (const auto& kept : parsed.rest) {
        while (next < args.size() && args[next] != kept)
            ++next;
        if (next == args.size()) __builtin_trap();
        ++next;
    }
    return 0;
}
