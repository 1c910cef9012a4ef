#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Platform/Audio/WavDecoder.h"
#include "Platform/Audio/WavEncoder.h"
#include "Platform/Log/LogCapture.h"
#include "Platform/Resources/PackagedResources.h"

using namespace Platform;

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(v & 0xFF);
    out.push_back(v >> 8);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back((v >> (8 * i)) & 0xFF);
    }
}
void Tag(std::vector<uint8_t>& out, const char* t) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(t[i]));
    }
}

// A WAV file with the given format fields and raw data bytes (and optional extra chunk first).
std::vector<uint8_t> Wav(uint16_t tag, uint16_t channels, uint16_t bits, const std::vector<uint8_t>& data,
                         bool extraChunk = false) {
    std::vector<uint8_t> out;
    Tag(out, "RIFF");
    Put32(out, 0);
    Tag(out, "WAVE");
    if (extraChunk) {
        Tag(out, "LIST");
        Put32(out, 3);
        out.insert(out.end(), {1, 2, 3, 0});  // odd size, padded
    }
    Tag(out, "fmt ");
    Put32(out, 16);
    Put16(out, tag);
    Put16(out, channels);
    Put32(out, 8000);
    Put32(out, 8000u * channels * bits / 8);
    Put16(out, channels * bits / 8);
    Put16(out, bits);
    Tag(out, "data");
    Put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace

TEST(WavDecoder, DecodesEachSampleFormat) {
    struct Case {
        const char* name;
        uint16_t tag;
        uint16_t bits;
        std::vector<uint8_t> data;
        std::vector<float> expected;
    };
    float half = 0.5f;
    std::vector<uint8_t> floatBytes(4);
    std::memcpy(floatBytes.data(), &half, 4);
    std::vector<Case> cases = {
        {"u8", 1, 8, {128, 255, 0}, {0.0f, 127 / 128.0f, -1.0f}},
        {"s16", 1, 16, {0x00, 0x40, 0x00, 0x80}, {0.5f, -1.0f}},
        {"s24", 1, 24, {0x00, 0x00, 0xC0}, {-0.5f}},
        {"s32", 1, 32, {0x00, 0x00, 0x00, 0x40}, {0.5f}},
        {"f32", 3, 32, floatBytes, {0.5f}},
    };
    for (const Case& c : cases) {
        auto result = WavDecoder::Decode(Wav(c.tag, 1, c.bits, c.data), c.name);
        ASSERT_TRUE(result.clip) << c.name << ": " << result.error;
        ASSERT_EQ(result.clip->Samples().size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_FLOAT_EQ(result.clip->Samples()[i], c.expected[i]) << c.name;
        }
        EXPECT_EQ(result.clip->Frequency(), 8000);
    }
}

TEST(WavDecoder, SkipsUnknownChunksAndKeepsChannelsInterleaved) {
    auto result = WavDecoder::Decode(Wav(1, 2, 16, {0x00, 0x40, 0x00, 0xC0}, true), "stereo");
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(result.clip->Channels(), 2);
    EXPECT_EQ(result.clip->Frames(), 1u);
    EXPECT_FLOAT_EQ(result.clip->Sample(0, 1), -0.5f);
}

TEST(WavDecoder, RejectsBrokenFilesWithAReason) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    auto noData = Wav(1, 1, 16, {});
    noData.resize(noData.size() - 8);  // drop the data chunk header
    auto truncatedFmt = Wav(1, 1, 16, {});
    truncatedFmt.resize(20);
    std::vector<Case> cases = {
        {"empty", {}},
        {"not riff", std::vector<uint8_t>(64, 'x')},
        {"no data", noData},
        {"truncated fmt", truncatedFmt},
        {"adpcm", Wav(2, 1, 4, {1, 2})},
        {"12-bit", Wav(1, 1, 12, {1, 2})},
        {"no channels", Wav(1, 0, 16, {1, 2})},
    };
    for (const Case& c : cases) {
        auto result = WavDecoder::Decode(c.bytes, c.name);
        EXPECT_FALSE(result.clip) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
    }
}

TEST(WavDecoder, TakesWhatIsThereWhenTheDataSizeOverstates) {
    auto bytes = Wav(1, 1, 16, {0x00, 0x40, 0x00, 0x40, 0x01});  // odd trailing byte
    bytes[40] = 0xFF;                                            // data size far beyond the file
    auto result = WavDecoder::Decode(bytes, "stream");
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(result.clip->Frames(), 2u);
}

TEST(WavEncoder, RoundTripsThroughTheDecoder) {
    auto clip = AudioClip::Create("tone", 2, 22050, {0.0f, 0.5f, -0.5f, 1.0f});
    auto result = WavDecoder::Decode(WavEncoder::EncodePcm16(*clip), "back");
    ASSERT_TRUE(result.clip) << result.error;
    EXPECT_EQ(result.clip->Channels(), 2);
    EXPECT_EQ(result.clip->Frequency(), 22050);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(result.clip->Samples()[i], clip->Samples()[i], 1e-4);
    }
}

TEST(WavDecoder, LoadsPackagedResourcesAndLogsMissingOnes) {
    static const std::vector<uint8_t> bytes =
        WavEncoder::EncodePcm16(*AudioClip::Create("click", 1, 8000, {0.5f, -0.5f}));
    Platform::PackagedResources::Add("Sounds/test_click.wav",
                                     {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    auto clip = WavDecoder::LoadResource("Sounds/test_click.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frames(), 2u);
    EXPECT_EQ(clip->Name(), "Sounds/test_click.wav");
    Platform::LogCapture log;
    EXPECT_FALSE(WavDecoder::LoadResource("Sounds/missing.wav"));
    EXPECT_TRUE(log.ContainsPart(Platform::LogLevel::Error, "Sounds/missing.wav"));
}
