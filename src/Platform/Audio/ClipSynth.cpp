#include "Platform/Audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

namespace Platform {

namespace {

size_t FrameCount(float seconds, int rate) {
    if (seconds < 0 || rate <= 0) {
        throw std::invalid_argument("ClipSynth: negative length or bad rate");
    }
    return static_cast<size_t>(std::lround(static_cast<double>(seconds) * rate));
}

float EnvelopeGain(size_t frame, size_t frames, int rate, const ClipSynth::Envelope& e) {
    double t = static_cast<double>(frame) / rate;
    double remaining = static_cast<double>(frames - frame) / rate;
    double gain = 1.0;
    if (e.attackSeconds > 0) {
        gain = std::min(gain, t / e.attackSeconds);
    }
    if (e.releaseSeconds > 0) {
        gain = std::min(gain, remaining / e.releaseSeconds);
    }
    return static_cast<float>(std::clamp(gain, 0.0, 1.0));
}

void CheckCompatible(const std::vector<std::shared_ptr<AudioClip>>& parts) {
    if (parts.empty()) {
        throw std::invalid_argument("ClipSynth: no clips");
    }
    for (const auto& p : parts) {
        if (!p) {
            throw std::invalid_argument("ClipSynth: null clip");
        }
        if (p->Channels() != parts[0]->Channels() || p->Frequency() != parts[0]->Frequency()) {
            throw std::invalid_argument("ClipSynth: clips differ in channels or rate");
        }
    }
}

}  // namespace

float ClipSynth::Oscillator(Waveform waveform, double phase) {
    double f = phase - std::floor(phase);
    switch (waveform) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * f));
        case Waveform::Square:
            return f < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle:
            return static_cast<float>(f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f);
        case Waveform::Sawtooth:
            return static_cast<float>(2.0 * f - 1.0);
    }
    return 0.0f;
}

std::shared_ptr<AudioClip> ClipSynth::Tone(std::string name, Waveform waveform, float frequencyHz,
                                           float seconds, float volume, Envelope envelope, int rate) {
    return Sweep(std::move(name), waveform, frequencyHz, frequencyHz, seconds, volume, envelope, rate);
}

std::shared_ptr<AudioClip> ClipSynth::Sweep(std::string name, Waveform waveform, float startHz, float endHz,
                                            float seconds, float volume, Envelope envelope, int rate) {
    if (startHz <= 0 || endHz <= 0) {
        throw std::invalid_argument("ClipSynth: frequency must be positive");
    }
    size_t frames = FrameCount(seconds, rate);
    std::vector<float> samples(frames);
    // Phase in closed form (the integral of the exponential glide): summing per-sample steps would
    // drift by rounding over a long clip.
    const double duration = static_cast<double>(frames) / rate;
    const double ratio = static_cast<double>(endHz) / startHz;
    const double logRatio = std::log(ratio);
    for (size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / rate;
        double phase = std::fabs(logRatio) < 1e-12
                           ? startHz * t
                           : startHz * duration / logRatio * (std::pow(ratio, t / duration) - 1.0);
        samples[i] = volume * EnvelopeGain(i, frames, rate, envelope) * Oscillator(waveform, phase);
    }
    return AudioClip::Create(std::move(name), 1, rate, std::move(samples));
}

std::shared_ptr<AudioClip> ClipSynth::Noise(std::string name, float seconds, float volume, Envelope envelope,
                                            int rate) {
    size_t frames = FrameCount(seconds, rate);
    std::vector<float> samples(frames);
    uint32_t state = 0x12345678u;
    for (size_t i = 0; i < frames; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        float white = static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f;
        samples[i] = volume * EnvelopeGain(i, frames, rate, envelope) * white;
    }
    return AudioClip::Create(std::move(name), 1, rate, std::move(samples));
}

std::shared_ptr<AudioClip> ClipSynth::Concatenate(std::string name,
                                                  const std::vector<std::shared_ptr<AudioClip>>& parts) {
    CheckCompatible(parts);
    std::vector<float> samples;
    for (const auto& p : parts) {
        samples.insert(samples.end(), p->Samples().begin(), p->Samples().end());
    }
    return AudioClip::Create(std::move(name), parts[0]->Channels(), parts[0]->Frequency(),
                             std::move(samples));
}

std::shared_ptr<AudioClip> ClipSynth::Mix(std::string name,
                                          const std::vector<std::shared_ptr<AudioClip>>& parts) {
    CheckCompatible(parts);
    size_t length = 0;
    for (const auto& p : parts) {
        length = std::max(length, p->Samples().size());
    }
    std::vector<float> samples(length, 0.0f);
    for (const auto& p : parts) {
        for (size_t i = 0; i < p->Samples().size(); ++i) {
            samples[i] += p->Samples()[i];
        }
    }
    for (float& s : samples) {
        s = std::clamp(s, -1.0f, 1.0f);
    }
    return AudioClip::Create(std::move(name), parts[0]->Channels(), parts[0]->Frequency(),
                             std::move(samples));
}

}  // namespace Platform
