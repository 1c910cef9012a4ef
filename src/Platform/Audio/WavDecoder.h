#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "Platform/Audio/AudioClip.h"

namespace Platform {

// Reads RIFF/WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32-bit float, any channel count,
// also through WAVE_FORMAT_EXTENSIBLE. Bytes come from outside, so every length is checked.
class WavDecoder {
  public:
    struct Result {
        std::shared_ptr<AudioClip> clip;  // null on failure
        std::string error;
    };

    static Result Decode(std::span<const uint8_t> bytes, std::string name);
};

}  // namespace Platform
