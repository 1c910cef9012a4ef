#include "Platform/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Runtime/Runtime.h"

namespace Platform {

AudioMixer& AudioMixer::Current() {
    return Runtime::Current().Mixer();
}

AudioMixer::VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->Frames() == 0) {
        return 0;
    }
    std::lock_guard lock(mutex);
    // A one-shot started while sound is paused is dropped rather than queued: otherwise every click
    // made while sound was off would burst out together when it is switched back on.
    if (paused && !loop) {
        return 0;
    }
    if (voices.size() >= kMaxVoices) {
        auto oldest = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.loop; });
        if (oldest == voices.end()) {
            return 0;  // every voice is a loop someone holds on to
        }
        voices.erase(oldest);
    }
    VoiceId id = nextId++;
    voices.push_back({id, std::move(clip), 0.0, std::max(0.0f, volume), loop});
    return id;
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex);
    std::erase_if(voices, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex);
    voices.clear();
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex);
    for (Voice& v : voices) {
        if (v.id == id) {
            v.volume = std::max(0.0f, volume);
        }
    }
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    if (id == 0) {
        return false;
    }
    std::lock_guard lock(mutex);
    return std::any_of(voices.begin(), voices.end(), [id](const Voice& v) { return v.id == id; });
}

size_t AudioMixer::ActiveVoices() const {
    std::lock_guard lock(mutex);
    return voices.size();
}

void AudioMixer::SetPaused(bool value) {
    std::lock_guard lock(mutex);
    paused = value;
}

bool AudioMixer::IsPaused() const {
    std::lock_guard lock(mutex);
    return paused;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex);
    masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::MasterVolume() const {
    std::lock_guard lock(mutex);
    return masterVolume;
}

bool AudioMixer::MixVoice(Voice& v, float* out, int frames, int channels, int outputRate, float gain) const {
    const AudioClip& clip = *v.clip;
    const size_t length = clip.Frames();
    const double step = static_cast<double>(clip.Frequency()) / outputRate;
    for (int f = 0; f < frames; ++f) {
        if (v.position >= static_cast<double>(length)) {
            if (!v.loop) {
                return false;
            }
            v.position = std::fmod(v.position, static_cast<double>(length));
        }
        auto i0 = static_cast<size_t>(v.position);
        size_t i1 = i0 + 1 < length ? i0 + 1 : (v.loop ? 0 : i0);
        auto t = static_cast<float>(v.position - static_cast<double>(i0));
        for (int c = 0; c < channels; ++c) {
            float s = clip.Sample(i0, c) * (1.0f - t) + clip.Sample(i1, c) * t;
            out[f * channels + c] += s * gain;
        }
        v.position += step;
    }
    return v.loop || v.position < static_cast<double>(length);
}

void AudioMixer::Mix(float* out, int frames, int channels, int outputRate) {
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
    if (frames <= 0 || channels <= 0 || outputRate <= 0) {
        return;
    }
    std::lock_guard lock(mutex);
    if (paused) {
        return;
    }
    std::erase_if(voices, [&](Voice& v) {
        return !MixVoice(v, out, frames, channels, outputRate, v.volume * masterVolume);
    });
    for (size_t i = 0; i < static_cast<size_t>(frames) * channels; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

}  // namespace Platform
