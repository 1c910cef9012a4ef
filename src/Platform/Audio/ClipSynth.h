#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"

namespace Platform {

// Linear fade-in and fade-out of a synthesized clip, against clicks at its ends.
struct SynthEnvelope {
    float attackSeconds = 0.005f;
    float releaseSeconds = 0.05f;
};

// Sounds made in code (the game ships no sound files): tones, sweeps and noise bursts with an
// attack/release envelope, mono at the given rate.
class ClipSynth {
  public:
    enum class Waveform { Sine, Square, Triangle, Sawtooth };

    using Envelope = SynthEnvelope;

    static constexpr int kDefaultRate = 44100;

    static std::shared_ptr<AudioClip> Tone(std::string name, Waveform waveform, float frequencyHz,
                                           float seconds, float volume = 0.5f, Envelope envelope = {},
                                           int rate = kDefaultRate);
    // Frequency glides exponentially from start to end (a chirp).
    static std::shared_ptr<AudioClip> Sweep(std::string name, Waveform waveform, float startHz, float endHz,
                                            float seconds, float volume = 0.5f, Envelope envelope = {},
                                            int rate = kDefaultRate);
    // Deterministic white noise (fixed seed), e.g. for a wooden click.
    static std::shared_ptr<AudioClip> Noise(std::string name, float seconds, float volume = 0.5f,
                                            Envelope envelope = {}, int rate = kDefaultRate);
    // Plays clips one after the other; all must share channels and rate.
    static std::shared_ptr<AudioClip> Concatenate(std::string name,
                                                  const std::vector<std::shared_ptr<AudioClip>>& parts);
    // Sums clips sample by sample (clamped); all must share channels and rate.
    static std::shared_ptr<AudioClip> Mix(std::string name,
                                          const std::vector<std::shared_ptr<AudioClip>>& parts);

    static float Oscillator(Waveform waveform, double phase);
};

}  // namespace Platform
