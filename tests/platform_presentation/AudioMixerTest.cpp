#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioListener.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/ClipSynth.h"
#include "Platform/Backends/Headless/HeadlessHost.h"

using namespace Platform;

namespace {

std::shared_ptr<AudioClip> Constant(float value, size_t frames, int rate = 100) {
    return AudioClip::Create("dc", 1, rate, std::vector<float>(frames, value));
}

std::vector<float> Pull(AudioMixer& mixer, int frames, int channels = 2, int rate = 100) {
    std::vector<float> out(static_cast<size_t>(frames) * channels, 99.0f);
    mixer.Mix(out.data(), frames, channels, rate);
    return out;
}

}  // namespace

TEST(AudioMixer, MixesVoicesWithTheirVolumesAndDropsThemWhenDone) {
    AudioMixer mixer;
    auto a = mixer.Play(Constant(0.5f, 4), 1.0f);
    auto b = mixer.Play(Constant(0.25f, 2), 0.5f);
    auto out = Pull(mixer, 3);
    EXPECT_FLOAT_EQ(out[0], 0.625f);  // mono goes to both channels
    EXPECT_FLOAT_EQ(out[1], 0.625f);
    EXPECT_FLOAT_EQ(out[4], 0.5f);  // frame 2: b has ended
    EXPECT_TRUE(mixer.IsPlaying(a));
    EXPECT_FALSE(mixer.IsPlaying(b));
    Pull(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST(AudioMixer, ClampsTheSumAndScalesByMasterVolume) {
    AudioMixer mixer;
    mixer.Play(Constant(0.8f, 10));
    mixer.Play(Constant(0.8f, 10));
    EXPECT_FLOAT_EQ(Pull(mixer, 1)[0], 1.0f);
    mixer.SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(Pull(mixer, 1)[0], 0.4f);
}

TEST(AudioMixer, PauseHoldsVoicesInPlaceAndDropsNewOneShots) {
    AudioMixer mixer;
    auto held = mixer.Play(Constant(0.5f, 2));
    mixer.SetPaused(true);
    EXPECT_EQ(mixer.Play(Constant(0.5f, 2)), 0u);  // a click while sound is off never plays later
    auto out = Pull(mixer, 5);
    for (float s : out) {
        EXPECT_EQ(s, 0.0f);
    }
    EXPECT_TRUE(mixer.IsPlaying(held));
    mixer.SetPaused(false);
    out = Pull(mixer, 3);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[4], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(held));
}

TEST(AudioMixer, LoopsWrapAndResamplesToTheOutputRate) {
    AudioMixer mixer;
    auto ramp = AudioClip::Create("ramp", 1, 100, {0.0f, 0.5f});
    auto id = mixer.Play(ramp, 1.0f, true);
    // Output at twice the clip's rate: every other sample is interpolated.
    auto out = Pull(mixer, 4, 1, 200);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[3], 0.25f);  // between the last sample and the first again
    EXPECT_TRUE(mixer.IsPlaying(id));
    mixer.Stop(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(AudioListener, PauseAndVolumeDriveTheSharedMixer) {
    HeadlessHost host;
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioMixer::Shared().IsPaused());
    AudioListener::SetPause(false);
    EXPECT_FALSE(AudioListener::GetPause());
    AudioListener::SetVolume(2.0f);
    EXPECT_FLOAT_EQ(AudioListener::GetVolume(), 1.0f);
    AudioListener::SetVolume(0.3f);
    EXPECT_FLOAT_EQ(AudioMixer::Shared().MasterVolume(), 0.3f);
    AudioListener::SetVolume(1.0f);
}

TEST(AudioListener, EachHostHasItsOwnMixerSoPauseAndVolumeDoNotLeak) {
    {
        HeadlessHost first;
        AudioListener::SetPause(true);
        AudioListener::SetVolume(0.2f);
        EXPECT_EQ(&AudioMixer::Current(), &first.Runtime().Mixer());
    }
    HeadlessHost second;
    EXPECT_FALSE(AudioListener::GetPause());
    EXPECT_FLOAT_EQ(AudioListener::GetVolume(), 1.0f);
}

TEST(ClipSynth, ToneHasItsLengthPitchAndEnvelope) {
    auto tone = ClipSynth::Tone("a4", ClipSynth::Waveform::Square, 441.0f, 0.1f, 0.5f, {0.01f, 0.01f}, 44100);
    EXPECT_EQ(tone->Frames(), 4410u);
    EXPECT_EQ(tone->Sample(0, 0), 0.0f);  // attack starts from silence
    // 100 frames per period: a quarter into the 11th period is high, three quarters in is low.
    EXPECT_FLOAT_EQ(tone->Sample(1025, 0), 0.5f);
    EXPECT_FLOAT_EQ(tone->Sample(1075, 0), -0.5f);
    EXPECT_NEAR(tone->Sample(4409, 0), 0.0f, 0.01f);
}

TEST(ClipSynth, ConcatenateAndMixCheckCompatibility) {
    auto a = Constant(0.5f, 3);
    auto b = Constant(0.75f, 2);
    EXPECT_EQ(ClipSynth::Concatenate("ab", {a, b})->Frames(), 5u);
    auto mixed = ClipSynth::Mix("m", {a, b});
    EXPECT_EQ(mixed->Frames(), 3u);
    EXPECT_FLOAT_EQ(mixed->Sample(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(mixed->Sample(2, 0), 0.5f);
    EXPECT_THROW(ClipSynth::Mix("x", {a, Constant(0.1f, 2, 200)}), std::invalid_argument);
}

TEST(AudioMixer, DeviceThreadMixesWhileTheGameStartsAndStopsVoices) {
    AudioMixer mixer;
    auto clip = Constant(0.001f, 64);
    std::atomic<bool> done{false};
    std::atomic<long> buffers{0};
    std::thread device([&] {
        std::vector<float> out(size_t{256} * 2);
        while (!done) {
            mixer.Mix(out.data(), 256, 2, 100);
            for (float s : out) {
                ASSERT_LE(s, 1.0f);
            }
            ++buffers;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        auto id = mixer.Play(clip, 0.5f, i % 3 == 0);
        mixer.SetVolume(id, 0.25f);
        if (i % 2) {
            mixer.Stop(id);
        }
        if (i % 100 == 0) {
            mixer.SetPaused(i % 200 == 0);
        }
    }
    mixer.SetPaused(false);
    while (buffers < 10) {
        std::this_thread::yield();
    }
    done = true;
    device.join();
    mixer.StopAll();
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST(AudioMixer, ANewVoiceBeyondTheLimitReplacesTheOldestOneShot) {
    AudioMixer mixer;
    auto loop = mixer.Play(Constant(0.1f, 10), 1.0f, true);
    auto first = mixer.Play(Constant(0.1f, 10));
    auto second = mixer.Play(Constant(0.1f, 10));
    for (size_t i = 3; i < AudioMixer::kMaxVoices; ++i) {
        mixer.Play(Constant(0.1f, 10));
    }
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kMaxVoices);
    auto newest = mixer.Play(Constant(0.1f, 10));
    EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kMaxVoices);
    EXPECT_TRUE(mixer.IsPlaying(newest));
    EXPECT_TRUE(mixer.IsPlaying(loop));  // loops are kept
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
}
