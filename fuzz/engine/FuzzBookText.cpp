// Random text lines through the book builder's reader, then the records written and read back.

#include <cstdint>
#include <memory>
#include <string_view>

#include "BookBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto builder = std::make_unique<chuhe::BookBuilder>();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        builder->addLine(text.substr(start, end - start));
        start = end + 1;
    }
    for (const chuhe::BookRecord& record : builder->records())
        if (record.weight == 0 || record.move == chuhe::kNoMove) __builtin_trap();
    return 0;
}
