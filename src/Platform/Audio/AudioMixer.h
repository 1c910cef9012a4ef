#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Runtime/AudioRenderer.h"

namespace Platform {

// The software mixer every sound goes through. The game thread starts and stops voices; an audio
// backend pulls mixed float frames from its own thread through Mix(), so all state is guarded.
class AudioMixer : public AudioRenderer {
  public:
    using VoiceId = uint64_t;
    // Voices sounding at once; a new one beyond this replaces the oldest one-shot. Also bounds the
    // mixer where nothing pulls audio (headless runs), so one-shots cannot pile up there.
    static constexpr size_t kMaxVoices = 64;

    // The current runtime's mixer (the one its AudioSources, AudioListener and backend share);
    // each runtime has its own, so pause and volume do not leak from one host into the next.
    // std::logic_error when no runtime exists.
    static AudioMixer& Current();
    // The same as Current(), by its former name.
    static AudioMixer& Shared() { return Current(); }

    VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false);
    void Stop(VoiceId id);
    void StopAll();
    void SetVolume(VoiceId id, float volume);
    bool IsPlaying(VoiceId id) const;
    size_t ActiveVoices() const;

    // While paused nothing advances and the output is silent; voices resume where they were.
    void SetPaused(bool paused);
    bool IsPaused() const;
    void SetMasterVolume(float volume);
    float MasterVolume() const;

    // Adds nothing, overwrites `out` (frames x channels, interleaved) with the mix at outputRate.
    void Mix(float* out, int frames, int channels, int outputRate);
    void Render(float* out, int frames, int channels, int sampleRate) override {
        Mix(out, frames, channels, sampleRate);
    }

  private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in clip frames
        float volume = 1.0f;
        bool loop = false;
    };

    bool MixVoice(Voice& voice, float* out, int frames, int channels, int outputRate, float gain) const;

    mutable std::mutex mutex;
    std::vector<Voice> voices;
    VoiceId nextId = 1;
    bool paused = false;
    float masterVolume = 1.0f;
};

}  // namespace Platform
