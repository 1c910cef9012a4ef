#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Platform/Audio/WavDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto result = Platform::WavDecoder::Decode({data, size}, "fuzz");
    if (result.clip) {
        // Every decoded sample must be a finite value in range, or mixing it would be unsafe.
        for (float s : result.clip->Samples())
            if (!(s >= -1.0f && s <= 1.0f)) std::abort();
    } else if (result.error.empty()) {
        std::abort();
    }
    return 0;
}
