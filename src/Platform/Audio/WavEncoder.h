#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Audio/AudioClip.h"

namespace Platform {

// Writes a clip as a 16-bit PCM WAV file (for exporting synthesized sounds and for tests).
class WavEncoder {
  public:
    static std::vector<uint8_t> EncodePcm16(const AudioClip& clip);
};

}  // namespace Platform
