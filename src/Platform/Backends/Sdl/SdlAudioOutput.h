#pragma once

#include <cstdint>

namespace Platform {

class AudioMixer;

// Plays the shared mixer through SDL's default audio device. Without a device (a server with no
// sound card, a test) it stays closed and the game runs silent.
class SdlAudioOutput {
  public:
    explicit SdlAudioOutput(AudioMixer& mixer);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool IsOpen() const { return device != 0; }
    int Frequency() const { return frequency; }

  private:
    static void Callback(void* userdata, uint8_t* stream, int length);

    AudioMixer& mixer;
    uint32_t device = 0;
    int frequency = 0;
    int channels = 0;
};

}  // namespace Platform
