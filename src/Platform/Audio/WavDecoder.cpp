#include "Platform/Audio/WavDecoder.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "Platform/Log/Log.h"
#include "Platform/Resources/PackagedResources.h"

namespace Platform {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint16_t kMaxChannels = 16;

uint16_t Read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Read32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;
};

struct Chunks {
    std::optional<Format> format;
    std::span<const uint8_t> data;
    bool hasData = false;
};

std::optional<Format> ParseFormat(std::span<const uint8_t> body) {
    if (body.size() < 16) {
        return std::nullopt;
    }
    Format f{Read16(&body[0]), Read16(&body[2]), Read32(&body[4]), Read16(&body[14])};
    if (f.tag == kFormatExtensible) {
        if (body.size() < 40) {
            return std::nullopt;
        }
        f.tag = Read16(&body[24]);  // first two bytes of the sub-format GUID name the format
    }
    return f;
}

std::string FindChunks(std::span<const uint8_t> bytes, Chunks& chunks) {
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        std::string_view id(reinterpret_cast<const char*>(&bytes[pos]), 4);
        uint64_t size = Read32(&bytes[pos + 4]);
        size_t bodyStart = pos + 8;
        uint64_t available = bytes.size() - bodyStart;
        if (id == "data") {
            // Streams written without a final size are common; take what is there.
            chunks.data = bytes.subspan(bodyStart, static_cast<size_t>(std::min(size, available)));
            chunks.hasData = true;
        } else if (id == "fmt ") {
            if (size > available) {
                return "truncated fmt chunk";
            }
            chunks.format = ParseFormat(bytes.subspan(bodyStart, static_cast<size_t>(size)));
            if (!chunks.format) {
                return "fmt chunk too short";
            }
        }
        if (chunks.format && chunks.hasData) {
            return {};
        }
        pos = bodyStart + static_cast<size_t>(std::min(size + (size & 1), available));
    }
    return {};
}

float DecodeSample(const uint8_t* p, const Format& f) {
    switch (f.bitsPerSample) {
        case 8:
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(Read16(p)) / 32768.0f;
        case 24: {
            int32_t v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) |
                                             (static_cast<uint32_t>(p[1]) << 16) |
                                             (static_cast<uint32_t>(p[2]) << 24)) >>
                        8;
            return v / 8388608.0f;
        }
        default:
            break;
    }
    if (f.tag == kFormatFloat) {
        uint32_t bits = Read32(p);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (!(v == v)) {
            return 0.0f;  // NaN would poison the mix
        }
        return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
    }
    return static_cast<int32_t>(Read32(p)) / 2147483648.0f;
}

std::string CheckFormat(const Format& f) {
    if (f.channels == 0 || f.channels > kMaxChannels) {
        return "unsupported channel count";
    }
    if (f.sampleRate == 0 || f.sampleRate > 384000) {
        return "unsupported sample rate";
    }
    if (f.tag == kFormatPcm) {
        if (f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 24 || f.bitsPerSample == 32) {
            return {};
        }
        return "unsupported PCM sample size";
    }
    if (f.tag == kFormatFloat) {
        return f.bitsPerSample == 32 ? std::string{} : "unsupported float sample size";
    }
    return "unsupported sample format";
}

}  // namespace

WavDecoder::Result WavDecoder::Decode(std::span<const uint8_t> bytes, std::string name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(&bytes[8], "WAVE", 4) != 0) {
        return {nullptr, "not a RIFF/WAVE file"};
    }
    Chunks chunks;
    if (std::string error = FindChunks(bytes, chunks); !error.empty()) {
        return {nullptr, error};
    }
    if (!chunks.format) {
        return {nullptr, "no fmt chunk"};
    }
    if (!chunks.hasData) {
        return {nullptr, "no data chunk"};
    }
    const Format& f = *chunks.format;
    if (std::string error = CheckFormat(f); !error.empty()) {
        return {nullptr, error};
    }

    size_t bytesPerSample = f.bitsPerSample / 8;
    size_t frameBytes = bytesPerSample * f.channels;
    size_t frames = chunks.data.size() / frameBytes;
    std::vector<float> samples(frames * f.channels);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = DecodeSample(&chunks.data[i * bytesPerSample], f);
    }
    return {
        AudioClip::Create(std::move(name), f.channels, static_cast<int>(f.sampleRate), std::move(samples)),
        {}};
}

std::shared_ptr<AudioClip> WavDecoder::LoadResource(std::string_view path) {
    auto bytes = PackagedResources::Find(path);
    if (!bytes) {
        Log::Error("WavDecoder: no packaged resource " + std::string(path));
        return nullptr;
    }
    auto data = reinterpret_cast<const uint8_t*>(bytes->data());
    Result result = Decode({data, bytes->size()}, std::string(path));
    if (!result.clip) {
        Log::Error("WavDecoder: " + std::string(path) + ": " + result.error);
    }
    return result.clip;
}

}  // namespace Platform
