#include <gtest/gtest.h>

#include <vector>

#include "Platform/Audio/AudioListener.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Backends/Headless/HeadlessHost.h"

using namespace Platform;

namespace {

std::shared_ptr<AudioClip> Dc(float value, size_t frames) {
    return AudioClip::Create("dc", 1, 100, std::vector<float>(frames, value));
}

float PullOne() {
    float out[2];
    AudioMixer::Shared().Mix(out, 1, 2, 100);
    return out[0];
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioMixer::Shared().StopAll();
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1.0f);
    }
    void TearDown() override { SetUp(); }

    HeadlessHost host;
    AudioSource& source = host.Scene().CreateObject("Speaker").AddComponent<AudioSource>();
};

}  // namespace

TEST_F(AudioSourceTest, PlayRestartsItsClipWhileOneShotsLayerOnTop) {
    source.clip = Dc(0.25f, 10);
    source.Play();
    source.Play();  // restarts, does not double
    source.PlayOneShot(Dc(0.5f, 10), 0.5f);
    EXPECT_FLOAT_EQ(PullOne(), 0.25f + 0.25f);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(PullOne(), 0.25f);  // the one-shot plays on
}

TEST_F(AudioSourceTest, VolumeAndListenerScaleAndPauseEverything) {
    source.clip = Dc(0.8f, 10);
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_FLOAT_EQ(PullOne(), 0.4f);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(PullOne(), 0.2f);
    AudioListener::SetPause(true);
    EXPECT_FLOAT_EQ(PullOne(), 0.0f);
    source.PlayOneShot(Dc(1.0f, 10));  // sound is off: this click is never heard
    AudioListener::SetPause(false);
    EXPECT_FLOAT_EQ(PullOne(), 0.2f);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSounds) {
    source.clip = Dc(0.5f, 100);
    source.loop = true;
    source.Play();
    source.PlayOneShot(Dc(0.25f, 100));
    EXPECT_EQ(AudioMixer::Shared().ActiveVoices(), 2u);
    host.Scene().Destroy(source.gameObject());
    host.Step();
    EXPECT_EQ(AudioMixer::Shared().ActiveVoices(), 0u);
}

TEST_F(AudioSourceTest, AnInactiveSourceDoesNotPlay) {
    source.clip = Dc(0.5f, 10);
    source.gameObject().SetActive(false);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(AudioMixer::Shared().ActiveVoices(), 0u);
}
