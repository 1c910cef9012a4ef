#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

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
    // A WAV resource packaged with the program, named by its resource path. A missing or broken
    // resource is logged and gives null, as every missing resource does.
    static std::shared_ptr<AudioClip> LoadResource(std::string_view path);
};

}  // namespace Platform
