#pragma once

#include <cstdint>

namespace Platform {

class AudioRenderer;

// Plays an audio renderer (the mixer) through SDL's default audio device. Without a device (a server with no
// sound card, a test) it stays closed and the game runs silent.
class SdlAudioOutput {
  public:
    explicit SdlAudioOutput(AudioRenderer& renderer);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool IsOpen() const { return device != 0; }
    int Frequency() const { return frequency; }

  private:
    static void Callback(void* userdata, uint8_t* stream, int length);

    AudioRenderer& renderer;
    uint32_t device = 0;
    int frequency = 0;
    int channels = 0;
};

}  // namespace Platform
