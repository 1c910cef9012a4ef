// Random text lines through the tuner's game reader: every sample it makes must name real
// weights and carry one of the three scores.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "GameReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto reader = std::make_unique<chuhe::GameReader>();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<chuhe::GameReader::Sample> samples;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::size_t before = samples.size();
        const int added = reader->readLine(text.substr(start, end - start), samples);
        if (static_cast<std::size_t>(added) != samples.size() - before) __builtin_trap();
        start = end + 1;
    }
    for (const auto& sample : samples) {
        if (sample.result != 0.0 && sample.result != 0.5 && sample.result != 1.0) __builtin_trap();
        for (const auto& [index, sign] : sample.features)
            if (index < 0 || index >= chuhe::GameReader::kWeights || (sign != 1 && sign != -1))
                __builtin_trap();
    }
    return 0;
}
